/*
 * Checks the fight HUD that FightManager builds: each piece's sheet cell, size, position and
 * rotation after a start, and how name plates, timer digits and the round banner follow the fight
 * state. It also checks how player 2's reversed life bar shrinks, and the order and membership of
 * the draw list. The draw test sets effects, wins and pause by hand and puts them back afterwards,
 * because the manager is shared with later tests.
 */
#include "tests/FightHarness.hpp"

#include "fight/CharacterTable.hpp"
#include "fight/HudPiece.hpp"
#include "sound/Settings.hpp"

#include <algorithm>

namespace {

// Membership is by address, so a copy of a shape never counts as drawn.
bool drawn(const std::vector<const sf::RectangleShape*>& list, const sf::RectangleShape& item) {
    return std::find(list.begin(), list.end(), &item) != list.end();
}

std::ptrdiff_t indexOf(const std::vector<const sf::RectangleShape*>& list,
                       const sf::RectangleShape& item) {
    // An absent shape yields the list size, larger than any real index, so a less-than check
    // against it fails.
    return std::find(list.begin(), list.end(), &item) - list.begin();
}

} // namespace

TEST_F(FightTest, HudPiecesAfterAFightStart) {
    startFight(CharTavoRenn, CharMirelVasque, 2, false);
    // Both players share the frame, health and win cells, but player 2's pieces are laid out
    // mirrored. Player 1's win marks go 56 then 82, while player 2's second mark at 899 lies left
    // of its first at 925.
    const struct {
        HudPiece piece;
        sf::IntRect cell;
        sf::Vector2f size;
        sf::Vector2f position;
    } cases[] = {
        {HudP1BarFrame, {5406, 63, 163, 12}, {417, 35}, {56, 90}},
        {HudP2BarFrame, {5406, 63, 163, 12}, {417, 35}, {529, 90}},
        {HudP1Health, {5407, 50, 161, 10}, {413, 31}, {58, 92}},
        {HudP2Health, {5407, 50, 161, 10}, {413, 31}, {531, 92}},
        {HudP1Name, {5406, 144, 161, 11}, {413, 31}, {58, 92}},
        {HudP2Name, {5579, 189, 161, 11}, {413, 31}, {531, 92}},
        {HudP1Win1, {5407, 82, 10, 10}, {26, 31}, {56, 137}},
        {HudP1Win2, {5407, 82, 10, 10}, {26, 31}, {82, 137}},
        {HudP2Win1, {5407, 82, 10, 10}, {26, 31}, {925, 137}},
        {HudP2Win2, {5407, 82, 10, 10}, {26, 31}, {899, 137}},
        {HudRoundBanner, {5185, 54, 77, 20}, {327, 82}, {348.5f, 254}},
        {HudP1LowHealth, {5435, 82, 46, 13}, {121, 39}, {309, 137}},
        {HudP2LowHealth, {5435, 82, 46, 13}, {121, 39}, {572, 137}},
        {HudTimerTens, {5717, 49, 14, 17}, {38, 54}, {464, 27}},
        {HudTimerUnits, {5717, 49, 14, 17}, {38, 54}, {500, 27}},
        {HudFightBanner, {2647, 16, 327, 68}, {735, 180}, {144.5f, 154}},
        {HudFinishBanner, {2983, 16, 327, 68}, {735, 180}, {144.5f, 154}},
        {HudWinnerBanner, {3715, 16, 327, 50}, {735, 161}, {144.5f, 154}},
    };
    const FightManager& f = fight();
    ASSERT_EQ(f.hud.size(), static_cast<std::size_t>(HudPieceCount));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        const sf::RectangleShape& shape = f.hud[c.piece];
        EXPECT_EQ(shape.getTexture(), &FightHarness::instance().menuSheet);
        EXPECT_EQ(shape.getTextureRect(), c.cell);
        EXPECT_EQ(shape.getSize(), c.size);
        EXPECT_EQ(shape.getPosition(), c.position);
        // Among the listed pieces only player 2's health bar is turned 180 degrees, which is what
        // makes it shrink from the centre side.
        EXPECT_EQ(shape.getRotation(), c.piece == HudP2Health ? 180.f : 0.f);
    }
    EXPECT_EQ(f.pauseOverlay.getTexture(), &FightHarness::instance().pausePicture);
    EXPECT_EQ(f.pauseOverlay.getSize(), sf::Vector2f(200.f, 200.f));
    EXPECT_EQ(f.pauseOverlay.getPosition(), sf::Vector2f(412.f, 284.f));
}

TEST_F(FightTest, HudRowsFollowCharactersTimerAndRound) {
    const struct {
        int id;
        int namePlateTop;
    } plates[] = {
        {CharDorsanPell, 99}, {CharTavoRenn, 144}, {CharVantrix, 159}, {CharMirelVasque, 189}};
    // Each character's plate differs only by its top in the sheet, and both players use the same
    // plate for the same character.
    for (const auto& c : plates) {
        startFight(c.id, c.id, 0, true);
        EXPECT_EQ(fight().hud[HudP1Name].getTextureRect().top, c.namePlateTop);
        EXPECT_EQ(fight().hud[HudP2Name].getTextureRect().top, c.namePlateTop);
    }
    FightManager& f = fight();
    f.timer = 5;
    f.roundIndex = 2;
    testing::internal::CaptureStdout();
    // buildHud is called twice to show that rebuilding replaces the pieces rather than adding to
    // them: the size stays HudPieceCount, and the loading line is printed once per call.
    f.buildHud();
    f.buildHud();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[*] Loading game textures...\n[*] Loading game textures...\n");
    EXPECT_EQ(f.hud.size(), static_cast<std::size_t>(HudPieceCount));
    EXPECT_EQ(f.hud[HudTimerTens].getTextureRect().left, 5573);
    // Timer digits are 16 pixels apart in the sheet. Timer 5 gives tens digit 0 at left 5573 and
    // units digit 5 at 5573 plus 80, which is 5653.
    EXPECT_EQ(f.hud[HudTimerUnits].getTextureRect().left, 5573 + 5 * 16);
    EXPECT_EQ(f.hud[HudRoundBanner].getTextureRect().top, 222);
}

TEST_F(FightTest, Player2sLifeBarStaysAnchoredAtItsOuterEnd) {
    startFight(CharTavoRenn, CharVantrix, 0, true);
    // The full bar from the first test spans 531 to 944. Shrinking it to 100 wide must keep the
    // outer end at 944 and move only the inner edge, to 844.
    sf::RectangleShape& bar = fight().hud[HudP2Health];
    bar.setSize({100.f, 31.f});
    const sf::FloatRect bounds = bar.getGlobalBounds();
    // The rotation leaves a little rounding in the corners.
    EXPECT_NEAR(bounds.left, 844.f, 0.01f);
    EXPECT_NEAR(bounds.left + bounds.width, 944.f, 0.01f);
    EXPECT_NEAR(bounds.top, 92.f, 0.01f);
    EXPECT_NEAR(bounds.top + bounds.height, 123.f, 0.01f);
}

TEST_F(FightTest, DrawOrder) {
    startFight(CharTavoRenn, CharVantrix, 0, true);
    FightManager& f = fight();
    // Finished splashes are not drawn, so marking every one finished makes the expected count
    // exact.
    for (BloodEffect& splash : f.blood)
        splash.finished = true;
    std::vector<const sf::RectangleShape*> list = f.drawList();
    // With no running effects, no wins and no pause, the list is the stage layers, then four
    // fighter shapes, then nine HUD pieces. The round banner is among them; win marks are not.
    ASSERT_EQ(list.size(), f.stage->layers.size() + 4 + 9);
    for (std::size_t i = 0; i < f.stage->layers.size(); ++i)
        EXPECT_EQ(list[i], &f.stage->layers[i]);
    const std::size_t fighters = f.stage->layers.size();
    EXPECT_EQ(list[fighters], &f.p2.shadow);
    EXPECT_EQ(list[fighters + 1], &f.p2.sprite);
    EXPECT_EQ(list[fighters + 2], &f.p1.shadow);
    EXPECT_EQ(list[fighters + 3], &f.p1.sprite);
    EXPECT_TRUE(drawn(list, f.hud[HudRoundBanner]));
    EXPECT_FALSE(drawn(list, f.hud[HudP1Win1]));

    // drawList reads keys through the seam, and holding player 2's punch key puts player 2 last,
    // over player 1.
    heldKeys = {p2PunchKey};
    list = f.drawList();
    EXPECT_EQ(list[fighters], &f.p1.shadow);
    EXPECT_EQ(list[fighters + 3], &f.p2.sprite);
    heldKeys.clear();

    // Splashes 1 and 2 and flying specials go behind the fighters, impacts and splash 0 in front.
    f.blood[0].finished = false;
    f.blood[2].finished = false;
    f.specials[0].idle = false;
    f.specials[0].visible = true;
    f.specials[1].idle = false;
    f.specials[1].visible = true;
    f.specials[1].impact = true;
    f.p1Wins = 1;
    f.p2Wins = 2;
    f.paused = true;
    // One win for player 1 shows only its first mark, and two wins for player 2 show its second
    // mark too.
    list = f.drawList();
    const std::ptrdiff_t sprite = indexOf(list, f.p1.sprite);
    EXPECT_LT(indexOf(list, f.blood[2].shape), sprite);
    EXPECT_LT(indexOf(list, f.specials[0].shape), sprite);
    EXPECT_GT(indexOf(list, f.specials[1].shape), sprite);
    EXPECT_GT(indexOf(list, f.blood[0].shape), indexOf(list, f.specials[1].shape));
    EXPECT_FALSE(drawn(list, f.blood[1].shape));
    EXPECT_TRUE(drawn(list, f.hud[HudP1Win1]));
    EXPECT_FALSE(drawn(list, f.hud[HudP1Win2]));
    EXPECT_TRUE(drawn(list, f.hud[HudP2Win2]));
    // The pause overlay comes last, right after the timer units, so it covers everything else.
    EXPECT_EQ(list.back(), &f.pauseOverlay);
    EXPECT_EQ(list[list.size() - 2], &f.hud[HudTimerUnits]);
    // The shared manager is put back to unpaused, with finished splashes and idle specials, for
    // later tests.
    f.paused = false;
    for (BloodEffect& splash : f.blood)
        splash.finished = true;
    f.specials[0].idle = f.specials[1].idle = true;
}

TEST_F(FightTest, DrawPutsThePausePictureOverTheFight) {
    startFight(CharTavoRenn, CharVantrix, 0, true);
    // A real window is opened, so this test needs a display.
    sf::RenderWindow window(sf::VideoMode(1024, 768), "fight");
    const auto centrePixel = [&] {
        window.clear(sf::Color::Black);
        fight().draw(window);
        sf::Texture shot;
        shot.create(1024, 768);
        shot.update(window);
        return shot.copyToImage().getPixel(512, 384);
    };
    fight().paused = true;
    // The harness's pause picture is plain red, and the overlay at 412 to 612 by 284 to 484 covers
    // the centre pixel of the 1024 by 768 view.
    EXPECT_EQ(centrePixel(), sf::Color::Red);
    fight().paused = false;
    EXPECT_NE(centrePixel(), sf::Color::Red);
}
