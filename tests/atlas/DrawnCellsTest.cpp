#include "DrawCheck.hpp"
#include "FightHarness.hpp"
#include "FrontendTestSupport.hpp"
#include "TiePixels.hpp"
#include "atlas/StallWatchdog.hpp"

#include "fight/CharacterTable.hpp"
#include "fight/HudCells.hpp"
#include "fight/stages/StageId.hpp"
#include "fighters/Keyboard.hpp"
#include "fighters/roster/RosterBuilder.hpp"
#include "frontend/Game.hpp"
#include "frontend/MenuSheetCells.hpp"
#include "graphics/Drawing.hpp"
#include "graphics/PackedSheet.hpp"
#include "graphics/View.hpp"
#include "graphics/atlas/AtlasLayout.hpp"
#include "sound/Settings.hpp"

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

// The sizes the frames are compared at: the game's own, and a small window, where a pixel
// spans four view units and a fighter's texel three, so that a pixel centre in every third
// row and column falls exactly between two texels.
const sf::Vector2u fullFrame(1024, 768);
const sf::Vector2u smallFrame(256, 192);

// One entry's share of a run: it plays the whole run, and compares every shards-th frame that
// draws something new, from the shard-th on, with the sheets on pages of at most pageSide.
// Full-size frames are compared in four entries side by side, since one alone takes most of a
// quarter of an hour: half of them on pages of 1024, where every big sheet spans several, and
// half on pages as large as the GPU takes, as most players' are.
struct FrameRun {
    sf::Vector2u size;
    int shard;
    int shards;
    int pageSide;
};
constexpr int smallPages = 1024;
constexpr int gpuPages = 4096;
const FrameRun frameRuns[] = {{fullFrame, 0, 4, smallPages},
                              {fullFrame, 1, 4, smallPages},
                              {fullFrame, 2, 4, gpuPages},
                              {fullFrame, 3, 4, gpuPages},
                              {smallFrame, 0, 1, smallPages}};

// Each entry is a process of its own: its first sheet is made after this.
void usePagesOf(const FrameRun& run) {
    atlasPageSide = run.pageSide;
}

// What the compared frames are cleared to: a texel drawn wrongly in this very colour would
// not show, so it is one the art is unlikely to have.
const sf::Color comparedBackground(3, 251, 17);

// Whether two frames agree over the box.
bool sameWithin(const sf::Image& a, const sf::Image& b, const sf::IntRect& box) {
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y))
                return false;
    return true;
}

struct CharacterTables {
    int id;
    const RosterData& (*roster)();
};

// In this order each fighter's opponent is the next one, so that every fighter wins
// a round and Mirel_Vasque loses a match.
const CharacterTables characters[] = {{CharDorsanPell, dorsanPellRoster},
                                      {CharTavoRenn, tavoRennRoster},
                                      {CharVantrix, vantrixRoster},
                                      {CharMirelVasque, mirelVasqueRoster}};
constexpr int characterCount = 4;

// The window is small whatever the frames' size: the game draws every frame into it, and
// only the compared frames are looked at. Their drawings are drawn into them after the
// game's frame, so the stage's cut to window pixels does not reach them.
sf::RenderWindow& frameWindow() {
    static sf::RenderWindow window(sf::VideoMode(smallFrame.x, smallFrame.y, 32), "drawn cells",
                                   sf::Style::Close);
    return window;
}

GameAssets& assets() {
    static GameAssets loaded;
    return loaded;
}

// While the whole sheets are kept, every drawing from a packed sheet that goes through the
// draw seam is drawn again onto two frames of their own, one through the atlas and one from
// the whole sheets, and kept to be drawn again from the whole sheets, moved by a sliver, if
// the frames differ. Frames of one kind, since a window and a texture target round the edges
// of a shape apart. Other drawings are the same either way, and a texel drawn the same over
// any background is the same over the frames' plain one: they are left out.
class ComparedFrame {
  public:
    ComparedFrame(sf::RenderWindow& window, const FrameRun& run) : window(window), run(run) {
        const sf::Vector2u size = run.size;
        if (!keepWholeSheets)
            return;
        static sf::RenderTexture targets[2];
        for (sf::RenderTexture& target : targets) {
            if (target.getSize() != size) {
                EXPECT_TRUE(target.create(size.x, size.y));
            }
            target.clear(comparedBackground);
        }
        packed = &targets[0];
        whole = &targets[1];
        active = this;
        watcher = drawWatcher;
        drawWatcher = mirror;
    }
    ~ComparedFrame() {
        if (whole == nullptr)
            return;
        drawWatcher = watcher;
        active = nullptr;
        if (kept.empty() && replayable)
            return;
        // Once the test has failed, comparing the frames after it would only take long.
        if (testing::Test::HasFailure())
            return;
        // A frame that draws what an earlier one drew, the same way, shows the same pixels.
        static std::set<std::size_t> comparedDrawings;
        if (replayable && !comparedDrawings.insert(signature()).second)
            return;
        static int newFrames = 0;
        if (newFrames++ % run.shards != run.shard)
            return;
        if (replayable)
            drawKept();
        ++framesCompared;
        packed->display();
        whole->display();
        const sf::Image fromAtlas = packed->getTexture().copyToImage();
        std::vector<sf::Image> fromWhole = {whole->getTexture().copyToImage()};
        if (samePixels(fromAtlas, fromWhole.front()))
            return;
        if (!replayable) {
            ADD_FAILURE() << "frame " << framesCompared << " differs and cannot be replayed";
            return;
        }
        // Only the drawings over the pixels that differ can settle them; the nudges are tried
        // until every such pixel is settled.
        const sf::IntRect box = differingBox(fromAtlas, fromWhole.front());
        for (const sf::Vector2f nudge : tieNudges) {
            fromWhole.push_back(replayed(nudge, box));
            if (pixelsNoReferenceShows(fromAtlas, fromWhole, true) == 0)
                return;
        }
        EXPECT_EQ(pixelsNoDrawingSettles(fromAtlas, box), 0u)
            << "frame " << framesCompared << " drawn through the atlas differs";
    }

  private:
    static const sf::Texture* textureOf(const sf::Drawable& drawable) {
        if (const auto* shape = dynamic_cast<const sf::Shape*>(&drawable))
            return shape->getTexture();
        if (const auto* sprite = dynamic_cast<const sf::Sprite*>(&drawable))
            return sprite->getTexture();
        return nullptr;
    }

    // The game draws shapes and texts through the seam.
    static void drawAgain(sf::RenderTarget& target, const sf::Drawable& drawable) {
        if (const auto* shape = dynamic_cast<const sf::RectangleShape*>(&drawable))
            drawOnScreen(target, *shape);
        else if (const auto* text = dynamic_cast<const sf::Text*>(&drawable))
            drawOnScreen(target, *text);
        else
            target.draw(drawable);
    }

    // A frame of shapes is drawn into the compared frames only once it is to be compared,
    // since most are not; one that cannot be replayed is drawn as it goes.
    static void mirror(const sf::Drawable& drawable) {
        ComparedFrame& frame = *active;
        if (frame.watcher)
            frame.watcher(drawable);
        if (packedSheetOf(textureOf(drawable)) == nullptr)
            return;
        const bool wasReplayable = frame.replayable;
        frame.keep(drawable);
        if (frame.replayable)
            return;
        if (wasReplayable)
            frame.drawKept();
        frame.drawInBoth(drawable, frame.window.getView());
    }

    void drawKept() {
        for (std::size_t i = 0; i < kept.size(); ++i)
            drawInBoth(*kept[i], views[i]);
    }

    void drawInBoth(const sf::Drawable& drawable, const sf::View& view) {
        const DrawWatcher watching = drawWatcher;
        drawWatcher = nullptr;
        for (sf::RenderTexture* target : {packed, whole}) {
            drawWholeSheets = target == whole;
            target->setView(view);
            drawAgain(*target, drawable);
        }
        drawWholeSheets = false;
        drawWatcher = watching;
    }

    // The game draws shapes and texts; each is kept as it was drawn.
    void keep(const sf::Drawable& drawable) {
        if (const auto* shape = dynamic_cast<const sf::RectangleShape*>(&drawable))
            kept.push_back(std::make_unique<sf::RectangleShape>(*shape));
        else if (const auto* text = dynamic_cast<const sf::Text*>(&drawable))
            kept.push_back(std::make_unique<sf::Text>(*text));
        else
            replayable = false;
        views.push_back(window.getView());
    }

    // What decides the pixels of the kept drawings, all of them shapes while the frame is
    // replayable: the frame's size, each one's texture and rectangle, geometry, colours and
    // transform, and the view it was drawn in.
    std::size_t signature() const {
        std::size_t hash = 1469598103934665603ull;
        const auto add = [&](const auto& value) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
            for (std::size_t i = 0; i < sizeof value; ++i)
                hash = (hash ^ bytes[i]) * 1099511628211ull;
        };
        add(whole->getSize().x);
        add(whole->getSize().y);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const auto& shape = static_cast<const sf::RectangleShape&>(*kept[i]);
            // The sheet itself, not its handle's address, which a later sheet may take over.
            const PackedSheet& sheet = *packedSheetOf(shape.getTexture());
            for (const char letter : sheet.path())
                add(letter);
            for (const sf::Color& key : sheet.sheetKeys())
                add(key.toInteger());
            const sf::IntRect rect = shape.getTextureRect();
            for (const int side : {rect.left, rect.top, rect.width, rect.height})
                add(side);
            for (const float value :
                 {shape.getSize().x, shape.getSize().y, shape.getOutlineThickness(),
                  views[i].getCenter().x, views[i].getCenter().y, views[i].getSize().x,
                  views[i].getSize().y, views[i].getRotation(), views[i].getViewport().left,
                  views[i].getViewport().top, views[i].getViewport().width,
                  views[i].getViewport().height})
                add(value);
            for (int m = 0; m < 16; ++m)
                add(shape.getTransform().getMatrix()[m]);
            add(shape.getFillColor().toInteger());
            add(shape.getOutlineColor().toInteger());
        }
        return hash;
    }

    // The kept drawings that reach into the box, in pixels of the frames, with a margin for
    // the nudge and the rounding at their edges.
    bool reaches(std::size_t i, const sf::IntRect& box) const {
        const sf::FloatRect bounds =
            dynamic_cast<const sf::Text*>(kept[i].get())
                ? static_cast<const sf::Text&>(*kept[i]).getGlobalBounds()
                : static_cast<const sf::RectangleShape&>(*kept[i]).getGlobalBounds();
        const sf::Vector2i a = whole->mapCoordsToPixel({bounds.left, bounds.top}, views[i]);
        const sf::Vector2i b = whole->mapCoordsToPixel(
            {bounds.left + bounds.width, bounds.top + bounds.height}, views[i]);
        const sf::IntRect pixels(std::min(a.x, b.x) - 2, std::min(a.y, b.y) - 2,
                                 std::abs(b.x - a.x) + 5, std::abs(b.y - a.y) + 5);
        return pixels.intersects(box);
    }

    // Where drawings overlap at a pixel, each settles its own tie, so that no one sliver for
    // the whole frame need repeat them all. Then each drawing that reaches the differing
    // pixels is judged on its own: through the atlas and from its whole sheet, the latter
    // moved by a sliver if need be, both over the same pixels beneath, those the drawings
    // before it left through the atlas. A texel from another crop matches none of them.
    std::size_t pixelsNoDrawingSettles(const sf::Image& fromAtlas, const sf::IntRect& box) {
        sf::Image beneath;
        beneath.create(fromAtlas.getSize().x, fromAtlas.getSize().y, comparedBackground);
        std::size_t unsettled = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (!reaches(i, box))
                continue;
            const sf::Image throughAtlas = drawnOver(beneath, i, false, {});
            std::vector<sf::Image> fromWhole = {drawnOver(beneath, i, true, {})};
            for (const sf::Vector2f nudge : tieNudges) {
                if (pixelsNoReferenceShows(throughAtlas, fromWhole, true) == 0)
                    break;
                fromWhole.push_back(drawnOver(beneath, i, true, nudge));
            }
            const std::size_t missed = pixelsNoReferenceShows(throughAtlas, fromWhole);
            const sf::IntRect rect =
                static_cast<const sf::RectangleShape&>(*kept[i]).getTextureRect();
            EXPECT_EQ(missed, 0u) << "drawing " << i << " of the frame, rectangle " << rect.left
                                  << ", " << rect.top << ", " << rect.width << ", " << rect.height;
            unsettled += missed;
            beneath = throughAtlas;
        }
        // The drawings again through the atlas make the frame they made before.
        EXPECT_TRUE(sameWithin(beneath, fromAtlas, box)) << "the frame was not drawn as kept";
        return unsettled;
    }

    // Drawing `i` alone over `beneath`, through the atlas or from the whole sheet.
    sf::Image drawnOver(const sf::Image& beneath, std::size_t i, bool wholeSheet,
                        sf::Vector2f nudge) {
        static sf::Texture under;
        if (under.getSize() != beneath.getSize()) {
            EXPECT_TRUE(under.create(beneath.getSize().x, beneath.getSize().y));
        }
        under.update(beneath);
        whole->setView(whole->getDefaultView());
        whole->draw(sf::Sprite(under), sf::BlendNone);
        sf::View view = views[i];
        view.move(nudge);
        whole->setView(view);
        drawWholeSheets = wholeSheet;
        drawAgain(*whole, *kept[i]);
        drawWholeSheets = false;
        whole->display();
        return whole->getTexture().copyToImage();
    }

    sf::Image replayed(sf::Vector2f nudge, const sf::IntRect& box) {
        whole->clear(comparedBackground);
        drawWholeSheets = true;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (!reaches(i, box))
                continue;
            sf::View view = views[i];
            view.move(nudge);
            whole->setView(view);
            drawAgain(*whole, *kept[i]);
        }
        drawWholeSheets = false;
        whole->display();
        return whole->getTexture().copyToImage();
    }

    static inline ComparedFrame* active = nullptr;
    static inline int framesCompared = 0;
    sf::RenderWindow& window;
    const FrameRun run;
    sf::RenderTexture* packed = nullptr;
    sf::RenderTexture* whole = nullptr;
    DrawWatcher watcher = nullptr;
    std::vector<std::unique_ptr<sf::Drawable>> kept;
    std::vector<sf::View> views;
    bool replayable = true;
};

void drawFrame(const FrameRun& run, const std::function<void(sf::RenderWindow&)>& draw) {
    const sf::Vector2u frameSize = run.size;
    sf::RenderWindow& window = frameWindow();
    window.clear(sf::Color(99, 99, 99));
    window.setView(computeLetterboxView(cameraView, static_cast<int>(frameSize.x),
                                        static_cast<int>(frameSize.y)));
    {
        const ComparedFrame compared(window, run);
        draw(window);
    }
    window.display();
    noteFrameCompared();
}

std::string stripName(const RosterData& data, int state, int strip, int frame) {
    std::ostringstream name;
    name << data.sheetA << " state " << state << " strip " << strip << " frame " << frame;
    return name.str();
}

// Cell `frame` (from 1) of a strip on the character's sheet.
sf::IntRect tableCell(const StripRow& strip, int frame) {
    const int stepX = (sheetCellSize.x + sheetCellGap) * (strip.reversed ? -1 : 1);
    return {strip.startCell + sf::Vector2i(stepX * (frame - 1), 0), sheetCellSize};
}

// Shows one frame of a strip: the fighter's own step cuts it into the sprite and
// its shadow; where the step then moves the fighter is of no interest here.
void showFrame(Fighter& fighter, int state, int strip, int frame) {
    fighter.state = state;
    fighter.lyingDown = false;
    AnimationSet& set = fighter.animations[state];
    set.currentIndex = strip;
    Animation& animation = set.animations[strip];
    animation.currentFrame = frame;
    animation.currentCell = animation.startCell + animation.step * (frame - 1);
    animation.tickCounter = 0;
    const sf::Vector2f position = fighter.position;
    fighter.advance();
    fighter.position = position;
}

std::string cellText(const CellKey& cell) {
    const auto [left, top, width, height] = cell;
    std::ostringstream text;
    text << left << ", " << top << ", " << width << ", " << height;
    return text.str();
}

// A sheet's catalogue holds every rectangle drawn from it and nothing off the sheet.
void expectCatalogued(const DrawCheck& check, const sf::Texture& sheet,
                      const std::vector<sf::IntRect>& catalogue, const std::string& name) {
    // A packed sheet's handle is empty: the sheet's own size is the file's.
    PackedSheet* packed = packedSheetOf(&sheet);
    const sf::Vector2i size(packed != nullptr && packed->loaded() ? packed->sheetSize()
                                                                  : sheet.getSize());
    std::set<CellKey> listed;
    for (const sf::IntRect& rect : catalogue) {
        const CellKey cell = cellKey(rect);
        listed.insert(cell);
        const auto [left, top, width, height] = cell;
        EXPECT_TRUE(width > 0 && height > 0 && left >= 0 && top >= 0 && left + width <= size.x &&
                    top + height <= size.y)
            << name << " lists " << cellText(cell) << ", off a sheet of " << size.x << " by "
            << size.y;
    }
    for (const CellKey& cell : check.cellsDrawnFrom(&sheet))
        EXPECT_EQ(listed.count(cell), 1u) << name << " misses the drawn " << cellText(cell);
}

// Each splash has its own copy of the sheet; returns how many cells they drew in all.
std::size_t expectBloodCatalogued(const DrawCheck& check, const FightManager& fight) {
    std::size_t drawn = 0;
    for (const BloodEffect& splash : fight.blood) {
        drawn += check.cellsDrawnFrom(splash.sheet.get()).size();
        expectCatalogued(check, *splash.sheet, bloodSheetCells(), "the blood catalogue");
    }
    return drawn;
}

// What the effects showed over a run, read from the fight as it drew them.
struct EffectsSeen {
    std::set<int> bloodKinds;
    std::set<int> flightKinds;
    std::set<int> impactKinds;
};

// The fight's HUD drawn from the real menu sheet, every frame through the draw seam, at
// each of the frame sizes.
class DrawnFightCells : public FightTest, public testing::WithParamInterface<FrameRun> {
  protected:
    void SetUp() override {
        usePagesOf(GetParam());
        FightTest::SetUp();
        savedSheet = fight().sheetTexture;
        fight().sheetTexture = &assets().textures[TextureMenus];
    }
    void TearDown() override {
        fight().sheetTexture = savedSheet;
        fight().buildHud();
        heldKeys.clear();
        FightTest::TearDown();
    }

    void drawFight() {
        drawFrame(GetParam(), [&](sf::RenderWindow& window) { fight().draw(window); });
        noteEffects();
    }

    // Frames of the fight, each drawn, until the condition holds; false at the deadline.
    bool playUntil(const std::function<bool()>& condition, int deadline) {
        testing::internal::CaptureStdout();
        bool held = false;
        for (int frame = 0; frame < deadline && !held; ++frame) {
            fight().update();
            drawFight();
            held = condition();
        }
        testing::internal::GetCapturedStdout();
        return held;
    }

    void noteEffects() {
        for (const BloodEffect& splash : fight().blood)
            if (!splash.finished)
                seen.bloodKinds.insert(splash.kind);
        for (const SpecialAttack& special : fight().specials)
            if (special.visible && !special.idle)
                (special.impact ? seen.impactKinds : seen.flightKinds).insert(special.kind);
    }

    void startAt(int p1, int p2, int stage) {
        startFight(p1, p2, stage, true);
        check.newStageSheet(fight().stage->layers.front().getTexture());
    }

    // The HUD's pieces are made again by the next fight start.
    void keepHudCells() {
        for (int piece = 0; piece < HudPieceCount; ++piece) {
            const std::set<CellKey>& cells = check.cellsDrawnBy(&fight().hud[piece]);
            hudCells[piece].insert(cells.begin(), cells.end());
        }
        check.forgetDrawables();
    }

    void showEveryStrip(const RosterData& data);
    void expectEveryStripDrawn(const RosterData& data);
    void throwSpecial(bool player1);
    void spillBlood();
    void winRound(bool player1);

    void runOutTheClock();

    DrawCheck check;
    EffectsSeen seen;
    std::array<std::set<CellKey>, HudPieceCount> hudCells;

  private:
    const sf::Texture* savedSheet = nullptr;
};

void DrawnFightCells::showEveryStrip(const RosterData& data) {
    testing::internal::CaptureStdout();
    for (const SetRow& set : data.sets)
        for (int strip = 0; strip < static_cast<int>(set.strips.size()); ++strip)
            for (int frame = 1; frame <= set.strips[strip].frames; ++frame) {
                check.setContext(stripName(data, set.state, strip, frame));
                showFrame(fight().p1, set.state, strip, frame);
                showFrame(fight().p2, set.state, strip, frame);
                drawFight();
            }
    testing::internal::GetCapturedStdout();
}

// Player 1 drew from the first sheet, player 2 from the second, both shadows from the first.
void DrawnFightCells::expectEveryStripDrawn(const RosterData& data) {
    const Animation& any = fight().p1.animations[StateIdle].animations.front();
    for (const SetRow& set : data.sets)
        for (int strip = 0; strip < static_cast<int>(set.strips.size()); ++strip)
            for (int frame = 1; frame <= set.strips[strip].frames; ++frame) {
                const sf::IntRect cell = tableCell(set.strips[strip], frame);
                sf::IntRect shadow = cell;
                shadow.top += shadowDrop;
                EXPECT_TRUE(check.drew(any.sheetA, cell) && check.drew(any.sheetB, cell) &&
                            check.drew(any.sheetA, shadow))
                    << stripName(data, set.state, strip, frame) << " was not drawn";
            }
}

// Forward, back and punch held together, as a player throws it.
void DrawnFightCells::throwSpecial(bool player1) {
    if (!(player1 ? fight().p1 : fight().p2).hasSpecial)
        return;
    SpecialAttack& special = fight().specials[player1 ? 0 : 1];
    heldKeys = player1 ? std::set<int>{p1FacingForwardKey, p1FacingBackKey, p1PunchKey}
                       : std::set<int>{p2FacingForwardKey, p2FacingBackKey, p2PunchKey};
    ASSERT_TRUE(playUntil([&] { return special.visible; }, 200));
    heldKeys.clear();
    ASSERT_TRUE(playUntil([&] { return special.idle; }, 600));
}

// Hits by the fight's own rule, from either side, until a splash of each kind has run.
void DrawnFightCells::spillBlood() {
    for (int hit = 0; hit < 60 && seen.bloodKinds.size() < 4; ++hit) {
        fight().p1Health = fight().p2Health = 100;
        fight().applyHit(hit % 4 < 2 ? StateForwardPunch : StateLowKick, hit % 2 == 0);
        const auto& blood = fight().blood;
        ASSERT_TRUE(playUntil(
            [&] { return blood[0].finished && blood[1].finished && blood[2].finished; }, 300));
    }
    fight().p1Health = fight().p2Health = 100;
}

// Every tens digit for a second, then the last ten seconds one by one, until time is up.
void DrawnFightCells::runOutTheClock() {
    for (int tens = 9; tens > 0; --tens) {
        fight().timer = 10 * tens + 1;
        ASSERT_TRUE(playUntil([&] { return fight().timer == 10 * tens; }, 100));
    }
    fight().timer = 10;
    ASSERT_TRUE(playUntil([&] { return fight().timer == 0; }, 11 * 60));
}

void DrawnFightCells::winRound(bool player1) {
    (player1 ? fight().p2Health : fight().p1Health) = 0;
    ASSERT_TRUE(playUntil([&] { return fight().p1WonRound || fight().p2WonRound; }, 10));
}

// The check itself, on a sheet whose left half is opaque and right half clear.
TEST(DrawCheckTest, FindsRectanglesOffTheirTextureOrBlank) {
    sf::Image image;
    image.create(8, 8, sf::Color::Transparent);
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 4; ++x)
            image.setPixel(x, y, sf::Color::Red);
    sf::Texture sheet;
    sheet.loadFromImage(image);
    const sf::Texture empty;
    struct Case {
        const sf::Texture* texture;
        sf::IntRect rect;
        bool asSprite;
        const char* fault; // empty when none
    };
    const Case cases[] = {
        {&sheet, {0, 0, 4, 8}, false, ""},           {&sheet, {3, 2, 4, 4}, true, ""},
        {&sheet, {4, 0, -4, 8}, false, ""},          {&sheet, {4, 0, 4, 8}, false, "is blank"},
        {&sheet, {8, 0, -4, 8}, true, "is blank"},   {&sheet, {2, 0, 0, 8}, false, "leaves it"},
        {&sheet, {6, 0, 4, 4}, false, "leaves it"},  {&sheet, {0, 6, 4, 4}, true, "leaves it"},
        {&sheet, {2, 0, -4, 4}, false, "leaves it"}, {&empty, {0, 0, 4, 4}, false, ""},
    };
    for (const Case& c : cases) {
        DrawCheck check;
        sf::RectangleShape shape({4.f, 4.f});
        shape.setTexture(c.texture);
        shape.setTextureRect(c.rect);
        sf::Sprite sprite(*c.texture, c.rect);
        drawFrame({fullFrame, 0, 1, smallPages}, [&](sf::RenderWindow& window) {
            if (!c.asSprite) {
                drawOnScreen(window, shape);
            } else {
                // The game draws no sprites; the check still knows them.
                drawWatcher(sprite);
                window.draw(sprite);
            }
        });
        const std::string faults = check.faults().empty() ? "" : check.faults().front();
        EXPECT_EQ(check.faults().size(), *c.fault ? 1u : 0u) << faults;
        EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
        EXPECT_EQ(check.drew(c.texture, c.rect), c.texture == &sheet);
    }
}

// Every texel opaque and coloured by where it lies, but for the clear margins of the cell
// at 1, 1: its crop's ring within the cell is clear. On a page 20 texels a side its slot
// comes first, with the slots of the two full cells at 12, 1 and 12, 8 to its right and
// below it, their rings the opaque texels around them.
const sf::IntRect marginedCell(1, 1, 10, 12);

sf::Image placeColouredSheet() {
    sf::Image sheet;
    sheet.create(24, 15);
    const sf::IntRect crop(3, 3, 6, 8);
    for (unsigned y = 0; y < 15; ++y)
        for (unsigned x = 0; x < 24; ++x) {
            const sf::Vector2i at(static_cast<int>(x), static_cast<int>(y));
            const bool margin = marginedCell.contains(at) && !crop.contains(at);
            sheet.setPixel(x, y,
                           margin ? sf::Color::Transparent
                                  : sf::Color(static_cast<sf::Uint8>(10 * x),
                                              static_cast<sf::Uint8>(16 * y), 200));
        }
    return sheet;
}

// At a quarter of the view's size a pixel centre in every third row and column falls on a
// texel edge, the edges of the drawn crop among them. Flipped, the fill rule takes in the
// pixels on the crop's far edge; those must still show texels of its own slot.
TEST(ShrunkPackedCells, ShowNoTexelOfTheSlotBesideThem) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("gk-shrunk-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    ASSERT_TRUE(placeColouredSheet().saveToFile(path));
    const int savedSide = atlasPageSide;
    atlasPageSide = 20;
    sf::Texture handle;
    PackedSheet sheet(handle, path, {}, {marginedCell, {12, 1, 6, 6}, {12, 8, 6, 6}});
    atlasPageSide = savedSide;
    ASSERT_TRUE(sheet.loaded());
    ASSERT_EQ(sheet.pageCount(), 1u);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 48));
    const struct {
        const char* name;
        sf::IntRect rect;
        sf::Vector2f scale;
    } cases[] = {
        {"mirrored", {11, 1, -10, 12}, {1, 1}},
        {"upside down", {1, 13, 10, -12}, {1, 1}},
        {"turned by its scale", marginedCell, {-1, 1}},
        {"upturned by its scale", marginedCell, {1, -1}},
        {"plain", marginedCell, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sf::RectangleShape shape({30.f, 36.f});
        shape.setTexture(&handle);
        shape.setTextureRect(c.rect);
        shape.setScale(c.scale);
        // Whole view units, one of them putting each edge of the crop on a pixel centre.
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                shape.setPosition(static_cast<float>(120 + x), static_cast<float>(90 + y));
                const auto frame = [&](bool whole, sf::Vector2f nudge) {
                    drawWholeSheets = whole;
                    target.setView(sf::View(sf::FloatRect(nudge, {256.f, 192.f})));
                    target.clear(comparedBackground);
                    drawOnScreen(target, shape);
                    drawWholeSheets = false;
                    target.display();
                    return target.getTexture().copyToImage();
                };
                const sf::Image packed = frame(false, {});
                std::vector<sf::Image> whole = {frame(true, {})};
                for (const sf::Vector2f nudge : tieNudges)
                    whole.push_back(frame(true, nudge));
                EXPECT_EQ(pixelsNoReferenceShows(packed, whole), 0u) << "at " << x << ", " << y;
            }
    }
    std::filesystem::remove(path);
}

TEST_P(DrawnFightCells, EveryStripOfEveryFighterOnBothSheets) {
    for (int c = 0; c < characterCount; ++c) {
        const RosterData& data = characters[c].roster();
        startAt(characters[c].id, characters[c].id, (c + 1) % StageCount);
        showEveryStrip(data);
        expectEveryStripDrawn(data);
    }
    for (const std::string& fault : check.faults())
        ADD_FAILURE() << fault;
}

TEST_P(DrawnFightCells, EveryBannerDigitSplashAndSpecial) {
    std::srand(20261216);
    for (int c = 0; c < characterCount; ++c) {
        const int opponent = characters[(c + 1) % characterCount].id;
        check.setContext("fight of character " + std::to_string(characters[c].id));
        // Ashgarth's crowd cheers at the end of a round.
        startAt(characters[c].id, opponent, c % StageCount);
        ASSERT_TRUE(playUntil([&] { return fight().fightRunning; }, 200));
        throwSpecial(true);
        throwSpecial(false);
        spillBlood();
        fight().p1Health = fight().p2Health = 15;
        ASSERT_TRUE(playUntil([&] { return fight().p1LowHealthShown; }, 200));
        winRound(true);
        ASSERT_TRUE(
            playUntil([&] { return fight().roundIndex == 1 && fight().fightRunning; }, 1000));
        winRound(false);
        ASSERT_TRUE(
            playUntil([&] { return fight().roundIndex == 2 && fight().fightRunning; }, 1000));
        // The first match's last round runs out of time.
        if (c == 0)
            runOutTheClock();
        else
            winRound(true);
        ASSERT_TRUE(playUntil([&] { return fight().fightOver; }, 1500));
        keepHudCells();
    }
    fight().paused = true;
    drawFight();
    keepHudCells();

    for (int piece = 0; piece < HudPieceCount; ++piece)
        EXPECT_FALSE(hudCells[piece].empty()) << "HUD piece " << piece << " never drawn";
    std::set<CellKey> digits;
    for (int digit = 0; digit < 10; ++digit)
        digits.insert(cellKey(timerDigitRect(digit)));
    EXPECT_EQ(hudCells[HudTimerTens], digits);
    EXPECT_EQ(hudCells[HudTimerUnits], digits);
    EXPECT_EQ(hudCells[HudRoundBanner].size(), 3u);
    for (const HudPiece piece : {HudP1LowHealth, HudP2LowHealth})
        EXPECT_EQ(hudCells[piece],
                  (std::set<CellKey>{cellKey(lowHealthRect(false)), cellKey(lowHealthRect(true))}));
    // Each winner's banner blinks between two columns.
    for (const CharacterTables& character : characters)
        EXPECT_EQ(hudCells[HudWinnerBanner].count(cellKey(winnerBannerRect(character.id))), 1u);
    EXPECT_EQ(hudCells[HudWinnerBanner].size(), 2u * characterCount);
    // "Him" and "her", each through all its cells.
    std::map<int, std::set<int>> finishTops;
    for (const auto& [left, top, width, height] : hudCells[HudFinishBanner])
        finishTops[left].insert(top);
    std::set<int> allTops;
    for (int cell = 0; cell < 18; ++cell)
        allTops.insert(finishBannerTop(cell));
    EXPECT_EQ(finishTops.size(), 2u);
    for (const auto& [left, tops] : finishTops)
        EXPECT_EQ(tops, allTops) << "finish banner at " << left;
    EXPECT_GT(hudCells[HudFightBanner].size(), 2u);

    const sf::Texture& menus = assets().textures[TextureMenus];
    EXPECT_FALSE(check.cellsDrawnFrom(&menus).empty());
    expectCatalogued(check, menus, hudSheetCells(), "the HUD catalogue");
    EXPECT_GT(expectBloodCatalogued(check, fight()), 0u);

    EXPECT_EQ(seen.bloodKinds, (std::set<int>{0, 1, 2, 3}));
    std::set<int> specialKinds;
    for (const CharacterTables& character : characters)
        if (character.roster().hasSpecial)
            specialKinds.insert(characterInfo(character.id).specialKind);
    EXPECT_EQ(seen.flightKinds, specialKinds);
    EXPECT_EQ(seen.impactKinds, specialKinds);
    for (const std::string& fault : check.faults())
        ADD_FAILURE() << fault;
}

// The whole Game from its start-up wait, played through the keyboard seam and key releases,
// at each of the frame sizes.
class DrawnScreenCells : public testing::TestWithParam<FrameRun> {
  protected:
    void SetUp() override {
        usePagesOf(GetParam());
        heldKeys.clear();
        keyHeldFunction = scriptedKeyHeld;
        savedView = cameraView;
        cameraView.setSize(1024.f, 768.f);
        cameraView.setCenter(cameraView.getSize() / 2.f);
        savedLoadSeconds = loadSeconds;
        testing::internal::CaptureStdout();
        game = std::make_unique<Game>(assets().textures.data(), assets().font, sf::Clock());
        testing::internal::GetCapturedStdout();
    }
    void TearDown() override {
        game.reset();
        keyHeldFunction = &sf::Keyboard::isKeyPressed;
        cameraView = savedView;
        loadSeconds = savedLoadSeconds;
        frameWindow().setFramerateLimit(0);
        stopAllSounds();
    }

    // One frame of the program's loop; the options screen's frame limit is taken off again.
    // The fighters log every step.
    void frame() {
        const int before = game->screen;
        testing::internal::CaptureStdout();
        drawFrame(GetParam(), [&](sf::RenderWindow& window) { game->update(window); });
        testing::internal::GetCapturedStdout();
        frameWindow().setFramerateLimit(0);
        shown.insert({before, game->screen});
        // A fight is started after the frame before it is drawn; its stage's sheet is new.
        if (isFight(game->screen) && !isFight(before))
            check.newStageSheet(game->fight.stage->layers.front().getTexture());
    }

    void press(sf::Keyboard::Key key) {
        check.setContext("screen " + std::to_string(game->screen));
        game->handleKeyRelease(keyRelease(key));
        frame();
    }

    bool framesUntil(const std::function<bool()>& condition, int deadline) {
        for (int f = 0; f < deadline; ++f) {
            check.setContext("screen " + std::to_string(game->screen));
            frame();
            if (condition())
                return true;
        }
        return false;
    }

    static bool isFight(int screen) {
        return screen == ScreenStoryFight || screen == ScreenDuelFight;
    }

    void playIntro();
    void visitOptionsAndControls();
    void sweepAndPick(CharacterSelectScreen& selection, bool player1);
    void playStoryFight(bool win);
    void playStory(bool winEveryFight);
    void playDuel();

    DrawCheck check;
    std::unique_ptr<Game> game;
    std::set<int> shown;

  private:
    sf::View savedView;
    float savedLoadSeconds = 0.f;
};

// Its time runs at a twentieth of a second a frame, the start clock pushed back.
void DrawnScreenCells::playIntro() {
    float seconds = 0.f;
    ASSERT_TRUE(framesUntil(
        [&] {
            seconds += 0.05f;
            loadSeconds = game->clock.getElapsedTime().asSeconds() - seconds;
            return game->screen == ScreenMainMenu;
        },
        1000));
}

void DrawnScreenCells::visitOptionsAndControls() {
    for (int entry = 0; entry < MenuItemCount && game->mainMenu.selected != MenuOptions; ++entry)
        press(sf::Keyboard::S);
    press(sf::Keyboard::Return);
    ASSERT_EQ(game->screen, ScreenOptions);
    for (int row = 0; row < 8 && game->options.selectedRow != OptionControls; ++row)
        press(sf::Keyboard::S);
    press(sf::Keyboard::Return);
    ASSERT_EQ(game->screen, ScreenControls);
    for (const sf::Keyboard::Key key :
         {sf::Keyboard::S, sf::Keyboard::D, sf::Keyboard::S, sf::Keyboard::A, sf::Keyboard::W})
        press(key);
    framesUntil([] { return false; }, 30);
    press(sf::Keyboard::Escape);
    ASSERT_EQ(game->screen, ScreenOptions);
    press(sf::Keyboard::Escape);
    ASSERT_EQ(game->screen, ScreenMainMenu);
}

// Over every cell of the grid and back, with time for the cursors to blink, then a pick.
void DrawnScreenCells::sweepAndPick(CharacterSelectScreen& selection, bool player1) {
    using Key = sf::Keyboard::Key;
    const Key right = player1 ? Key::D : Key::Right;
    const Key down = player1 ? Key::S : Key::Down;
    const Key left = player1 ? Key::A : Key::Left;
    const Key up = player1 ? Key::W : Key::Up;
    for (const Key key : {right, right, right, right, down, left, left, left, left, up}) {
        press(key);
        framesUntil([] { return false; }, 8);
    }
    const Key pick = player1 ? Key::Space : Key::Return;
    bool& picked = player1 ? selection.p1Picked : selection.p2Picked;
    for (int tries = 0; tries < gridColumns && !picked; ++tries) {
        press(selection.twoPlayer ? pick : Key::Return);
        if (!picked)
            press(right);
    }
    ASSERT_TRUE(picked);
}

// Two rounds, each ended by one side's life running out once the round is fought.
void DrawnScreenCells::playStoryFight(bool win) {
    FightManager& fight = game->fight;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(framesUntil(
            [&] { return fight.fightRunning && !fight.p1WonRound && !fight.p2WonRound; }, 2000));
        (win ? fight.p2Health : fight.p1Health) = 0;
    }
    ASSERT_TRUE(framesUntil([&] { return game->screen != ScreenStoryFight; }, 2000));
}

void DrawnScreenCells::playStory(bool winEveryFight) {
    ASSERT_EQ(game->screen, ScreenMainMenu);
    press(sf::Keyboard::Return);
    ASSERT_EQ(game->screen, ScreenStorySelect);
    sweepAndPick(game->storySelect, true);
    for (int fightNumber = 0; fightNumber < (winEveryFight ? 4 : 1); ++fightNumber) {
        ASSERT_TRUE(framesUntil([&] { return game->screen == ScreenStoryFight; }, 1000));
        playStoryFight(winEveryFight);
    }
    const int last = winEveryFight ? ScreenEnding : ScreenDefeat;
    ASSERT_EQ(game->screen, last);
    ASSERT_TRUE(framesUntil([&] { return game->screen == ScreenMainMenu; }, 1000));
}

// Both picks, the fight, a pause, and out through the pause.
void DrawnScreenCells::playDuel() {
    press(sf::Keyboard::S);
    ASSERT_EQ(game->mainMenu.selected, MenuDuel);
    press(sf::Keyboard::Return);
    ASSERT_EQ(game->screen, ScreenDuelSelect);
    sweepAndPick(game->duelSelect, true);
    sweepAndPick(game->duelSelect, false);
    ASSERT_TRUE(framesUntil([&] { return game->fight.fightRunning; }, 1000));
    press(sf::Keyboard::Escape);
    press(sf::Keyboard::Escape);
    ASSERT_EQ(game->screen, ScreenMainMenu);
}

TEST_P(DrawnScreenCells, EveryScreenOfTheGame) {
    std::srand(20261216);
    ASSERT_TRUE(framesUntil([&] { return game->screen == ScreenIntro; }, 10));
    playIntro();
    playStory(true);
    playStory(false);
    playDuel();
    visitOptionsAndControls();
    for (int screen = ScreenStartupWait; screen <= ScreenControls; ++screen)
        EXPECT_EQ(shown.count(screen), 1u) << "screen " << screen << " never shown";
    // The pictures of the last ending and defeat went through the check.
    EXPECT_TRUE(
        check.drew(&assets().textures[TextureEndings], game->ending.picture.getTextureRect()));
    EXPECT_TRUE(
        check.drew(&assets().textures[TextureMenus], game->defeat.picture.getTextureRect()));
    expectCatalogued(check, assets().textures[TextureMenus], menuSheetCells(),
                     "the menu catalogue");
    expectBloodCatalogued(check, game->fight);
    for (const std::string& fault : check.faults())
        ADD_FAILURE() << fault;
}

// What a single run of the Game draws by chance: the intro's biography and the ending's fighter.
TEST_P(DrawnScreenCells, EveryBiographyAndEveryEnding) {
    for (int bio = 0; bio < biographyCount; ++bio) {
        check.setContext("biography " + std::to_string(bio));
        IntroScreen intro(&assets().textures[TextureMenus], &assets().textures[TextureBios]);
        intro.selectBiography(bio);
        for (float seconds = 12.05f; seconds < 23.f; seconds += 0.05f)
            drawFrame(GetParam(), [&](sf::RenderWindow& window) { intro.update(window, seconds); });
        EXPECT_EQ(intro.bioFrame, bioStepCount[bio]);
    }
    EndingScreen ending(&assets().textures[TextureEndings]);
    for (const CharacterTables& character : characters) {
        check.setContext("ending " + std::to_string(character.id));
        ending.show(character.id);
        while (!ending.shifted)
            drawFrame(GetParam(), [&](sf::RenderWindow& window) { ending.update(window); });
        drawFrame(GetParam(), [&](sf::RenderWindow& window) { ending.update(window); });
    }
    expectCatalogued(check, assets().textures[TextureMenus], menuSheetCells(),
                     "the menu catalogue");
    for (const std::string& fault : check.faults())
        ADD_FAILURE() << fault;
}

std::string runName(const testing::TestParamInfo<FrameRun>& info) {
    const FrameRun& run = info.param;
    std::string name = std::to_string(run.size.x) + "x" + std::to_string(run.size.y);
    if (run.shards > 1)
        name += "_" + std::to_string(run.shard + 1) + "of" + std::to_string(run.shards);
    return name + "_pages" + std::to_string(run.pageSide);
}

INSTANTIATE_TEST_SUITE_P(Frames, DrawnFightCells, testing::ValuesIn(frameRuns), runName);
INSTANTIATE_TEST_SUITE_P(Frames, DrawnScreenCells, testing::ValuesIn(frameRuns), runName);

} // namespace
