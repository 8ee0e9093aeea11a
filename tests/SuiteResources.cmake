# Read by CTest after the entries are listed; a suite renamed here fails loudly.
# Cores each suite keeps busy, measured as its CPU time over its wall time: the
# generators start a thread on every core, and loading a game or a roster
# decodes its sheets on several.
set_tests_properties(ArtAssets SoundAssets PROPERTIES PROCESSORS 4)
set_tests_properties(GameTest PROPERTIES PROCESSORS 3)
set_tests_properties(LayerClippingTest RoundTest FightTest CollisionTest MatchTest Roster NewGameTest
    PROPERTIES PROCESSORS 2)
