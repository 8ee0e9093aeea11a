/*
 * Lays out the HUD pieces cut from the menu sheet and assembles the draw order for each frame.
 * hudLayouts gives every HudPiece a sheet cell, a screen size and a position; buildHud turns these
 * into shapes, then sets the cells that depend on the match: name plates, round banner and timer
 * digits. hudSheetCells lists every rectangle a HUD piece can show over a match, including the
 * per-fighter, per-round and animated variants. draw walks drawList back to front, with clipping
 * rectangles that drawClips pairs with the stage layers.
 */
#include "fight/CharacterTable.hpp"
#include "fight/FightManager.hpp"
#include "fight/HudCells.hpp"
#include "fighters/PlayerInput.hpp"
#include "graphics/Drawing.hpp"

#include <iostream>

namespace {

struct HudLayout {
    sf::IntRect cell;
    sf::Vector2f size;
    sf::Vector2f position;
};

// By HudPiece; the name plates, round banner and timer digits get their rows below.
// clang-format off
const HudLayout hudLayouts[HudPieceCount] = {
    {{5406, 63, 163, 12},  {417.f, 35.f},  {56.f, 90.f}},    // HudP1BarFrame
    {{5406, 63, 163, 12},  {417.f, 35.f},  {529.f, 90.f}},   // HudP2BarFrame
    {{5407, 50, 161, 10},  {413.f, 31.f},  {58.f, 92.f}},    // HudP1Health
    {{5407, 50, 161, 10},  {413.f, 31.f},  {531.f, 92.f}},   // HudP2Health
    {{5406, 0, 161, 11},   {413.f, 31.f},  {58.f, 92.f}},    // HudP1Name
    {{5579, 0, 161, 11},   {413.f, 31.f},  {531.f, 92.f}},   // HudP2Name
    {{5407, 82, 10, 10},   {26.f, 31.f},   {56.f, 137.f}},   // HudP1Win1
    {{5407, 82, 10, 10},   {26.f, 31.f},   {82.f, 137.f}},   // HudP1Win2
    {{5407, 82, 10, 10},   {26.f, 31.f},   {925.f, 137.f}},  // HudP2Win1
    {{5407, 82, 10, 10},   {26.f, 31.f},   {899.f, 137.f}},  // HudP2Win2
    {{5185, 0, 77, 20},    {327.f, 82.f},  {348.5f, 254.f}}, // HudRoundBanner
    {{5435, 82, 46, 13},   {121.f, 39.f},  {309.f, 137.f}},  // HudP1LowHealth
    {{5435, 82, 46, 13},   {121.f, 39.f},  {572.f, 137.f}},  // HudP2LowHealth
    {{0, 0, 0, 0},         {38.f, 54.f},   {464.f, 27.f}},   // HudTimerTens
    {{0, 0, 0, 0},         {38.f, 54.f},   {500.f, 27.f}},   // HudTimerUnits
    {{2647, 16, 327, 68},  {735.f, 180.f}, {144.5f, 154.f}}, // HudFightBanner
    {{2983, 16, 327, 68},  {735.f, 180.f}, {144.5f, 154.f}}, // HudFinishBanner
    {{3715, 16, 327, 50},  {735.f, 161.f}, {144.5f, 154.f}}, // HudWinnerBanner
};
// clang-format on

sf::RectangleShape hudShape(const HudLayout& layout, const sf::Texture* sheet) {
    // The cell is stretched to the size, so the 163 by 12 bar frame is drawn at 417 by 35.
    sf::RectangleShape shape(layout.size);
    shape.setTexture(sheet);
    shape.setTextureRect(layout.cell);
    shape.setPosition(layout.position);
    return shape;
}

sf::IntRect withTop(sf::IntRect cell, int top) {
    cell.top = top;
    return cell;
}

sf::IntRect withLeft(sf::IntRect cell, int left) {
    cell.left = left;
    return cell;
}

} // namespace

std::vector<sf::IntRect> hudSheetCells() {
    std::vector<sf::IntRect> cells;
    // The timer digits have zero-width layout cells; they are skipped here and their ten digit
    // cells are added below.
    for (const HudLayout& layout : hudLayouts)
        if (layout.cell.width != 0)
            cells.push_back(layout.cell);
    // Each fighter adds two name plates, one per side, plus its winner banner and that banner's
    // blink variant.
    for (const int id : fighterIds()) {
        for (const HudPiece plate : {HudP1Name, HudP2Name})
            cells.push_back(withTop(hudLayouts[plate].cell, namePlateTop(id)));
        const sf::IntRect winner = winnerBannerRect(id);
        cells.push_back(winner);
        cells.push_back(withLeft(winner, winnerBannerBlinkLeft));
    }
    for (int round = 0; round < mostRounds; ++round)
        cells.push_back(withTop(hudLayouts[HudRoundBanner].cell, roundBannerTop(round)));
    for (int digit = 0; digit < 10; ++digit)
        cells.push_back(timerDigitRect(digit));
    for (const bool blinkOn : {false, true})
        cells.push_back(lowHealthRect(blinkOn));
    // Cell 0 is the layout's own; the steps start at 1.
    for (int cell = 1; cell <= fightBannerLastCell; ++cell)
        cells.push_back(fightBannerRect(cell));
    const sf::IntRect finish = hudLayouts[HudFinishBanner].cell;
    // The finish banner's cells are listed twice: once at its own left and once at
    // finishBannerHerLeft.
    for (const int left : {finish.left, finishBannerHerLeft})
        for (int cell = 0; cell < finishBannerCellCount; ++cell)
            cells.push_back(withTop(withLeft(finish, left), finishBannerTop(cell)));
    return cells;
}

void FightManager::buildHud() {
    std::cout << "[*] Loading game textures..." << std::endl;
    hud.clear();
    // The picture rectangle is taken from the first picture only.
    pauseOverlay.setTexture(pauseTexture, pauseOverlay.getTexture() == nullptr);
    pauseOverlay.setScale(1.f, 1.f);
    pauseOverlay.setSize({200.f, 200.f});
    // Centring the 200 by 200 overlay on 512, 384 puts its top-left corner at 412, 284.
    pauseOverlay.setPosition(512.f - 200.f / 2.f, 384.f - 200.f / 2.f);
    for (const HudLayout& layout : hudLayouts)
        hud.push_back(hudShape(layout, sheetTexture));
    // Player 2's bar shrinks towards its outer end at x 944.
    hud[HudP2Health].setOrigin(413.f, 31.f);
    hud[HudP2Health].setRotation(180.f);
    setCellTop(hud[HudP1Name], namePlateTop(p1Character));
    setCellTop(hud[HudP2Name], namePlateTop(p2Character));
    setCellTop(hud[HudRoundBanner], roundBannerTop(roundIndex));
    // With a timer of 99 both digits show 9; the modulo keeps the tens digit to one cell for any
    // value.
    hud[HudTimerTens].setTextureRect(timerDigitRect(timer / 10 % 10));
    hud[HudTimerUnits].setTextureRect(timerDigitRect(timer % 10));
}

void FightManager::draw(sf::RenderWindow& window) const {
    DrawClipping clipping(window, drawClips(window));
    for (const sf::RectangleShape* drawable : drawList()) {
        clipping.before(*drawable);
        drawOnScreen(window, *drawable);
    }
}

// The stage layers fill most of the screen and are see-through in most of it; the fighters
// come from the atlas already cut to their shown texels.
std::vector<DrawClip> FightManager::drawClips(const sf::RenderTarget& target) const {
    std::vector<DrawClip> clips;
    // The i-th rectangle from layerClips belongs to the i-th stage layer.
    const std::vector<sf::IntRect> layers = layerClips(*stage, target);
    for (std::size_t i = 0; i < layers.size(); ++i)
        clips.push_back({&stage->layers[i], layers[i]});
    return clips;
}

std::vector<const sf::RectangleShape*> FightManager::drawList() const {
    std::vector<const sf::RectangleShape*> list;
    for (const sf::RectangleShape& layer : stage->layers)
        list.push_back(&layer);
    // From back to front: stage layers, blood slots 1 and 2, flying specials, both fighters,
    // specials in impact, blood slot 0, HUD, then pause. Slot 0 is therefore the only splash drawn
    // over the fighters.
    for (const int i : {1, 2})
        if (!blood[i].finished)
            list.push_back(&blood[i].shape);
    const auto addSpecials = [&](bool inImpact) {
        // Player 2's special is listed before player 1's, so player 1's is drawn on top.
        for (const int i : {1, 0}) {
            const SpecialAttack& special = specials[i];
            if (special.visible && !special.idle && special.impact == inImpact)
                list.push_back(&special.shape);
        }
    };
    addSpecials(false);
    // Player 2 comes to the front while it holds an attack key.
    const bool p2OnTop = isAttackKeyHeld(p2.playerNumber);
    const Fighter& lower = p2OnTop ? p1 : p2;
    const Fighter& upper = p2OnTop ? p2 : p1;
    for (const Fighter* fighter : {&lower, &upper}) {
        list.push_back(&fighter->shadow);
        list.push_back(&fighter->sprite);
    }
    addSpecials(true);
    if (!blood[0].finished)
        list.push_back(&blood[0].shape);
    // These entries must follow HudPiece order, as hudLayouts does. The win marks show after a
    // side's first and second round wins.
    const bool shown[HudPieceCount] = {true,
                                       true,
                                       true,
                                       true,
                                       true,
                                       true,
                                       p1Wins > 0,
                                       p1Wins > 1,
                                       p2Wins > 0,
                                       p2Wins > 1,
                                       showRoundBanner,
                                       showP1LowHealth,
                                       showP2LowHealth,
                                       true,
                                       true,
                                       showFightBanner,
                                       showFinishBanner,
                                       showWinnerBanner};
    for (int piece = 0; piece < HudPieceCount; ++piece)
        if (shown[piece])
            list.push_back(&hud[piece]);
    // Listed last, the overlay covers everything.
    if (paused)
        list.push_back(&pauseOverlay);
    return list;
}
