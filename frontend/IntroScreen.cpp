/*
 * Plays the timed opening: update chooses what to draw from intro time alone, so a late frame just
 * shows whatever its time calls for. The constructor seeds the random generator, picks one of the
 * seven biographies and cuts every picture from the two sheets. menuBackground shows the cards,
 * while bioBackground, the name strip, the portrait and the panel show the biography;
 * backgroundRect is shared by both backgrounds. Each sound cue plays once, guarded by its own
 * flag.
 */
#include "frontend/IntroScreen.hpp"

#include "frontend/SheetPicture.hpp"
#include "graphics/Drawing.hpp"
#include "sound/SoundBanks.hpp"

#include <cstdlib>
#include <ctime>

const std::array<int, biographyCount> bioFirstRowEnd = {8, 10, 10, 9, 9, 8, 6};
const std::array<int, biographyCount> bioStepCount = {17, 21, 20, 18, 19, 16, 12};

namespace {

struct BiographyCuts {
    int portraitTop;
    int nameTop;
    int panelLeft;
    int panelTop;
};

// Indexed by biography number, the same index as bioFirstRowEnd and bioStepCount.
const BiographyCuts biographyCuts[biographyCount] = {
    {32, 8, 8, 1770},      {244, 218, 305, 1770},   {456, 430, 602, 1770}, {664, 640, 8, 1862},
    {872, 848, 305, 1862}, {1080, 1056, 602, 1862}, {1288, 1264, 8, 1954},
};

const sf::IntRect firstCard(1890, 1551, 390, 250);
// The cards after the first stand in its row, in the order they show.
const int cardLefts[] = {2320, 2738, 3162, 3586};
const sf::Vector2f portraitSize(276.75674f, 247.74193f);
const sf::Vector2f nameStripSize(365.71429f, 76.8f);
const sf::Vector2f panelSize(731.42859f, 274.28571f);
// All three biography pieces turn about the name strip's centre.
const sf::Vector2f biographyOrigin(182.85715f, 38.4f);

const int portraitCellWidth = 112;
const int portraitRowHeight = 86;
const int portraitFirstLeft = 10;
const float portraitStepSeconds = 0.1f;

} // namespace

IntroScreen::IntroScreen(const sf::Texture* menusSheet, const sf::Texture* biosSheet) {
    // Seeded from the clock, so each run may open with a different biography.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Runs before the pictures are made, since they take their cuts from the rects it sets.
    selectBiography(std::rand() % biographyCount);
    portrait = makeSheetPicture(biosSheet, portraitRect, portraitSize);
    bioBackground = makeSheetPicture(biosSheet, firstCard, fullViewSize);
    menuBackground = makeSheetPicture(menusSheet, firstCard, fullViewSize);
    nameStrip = makeSheetPicture(biosSheet, nameRect, nameStripSize);
    panel = makeSheetPicture(biosSheet, panelRect, panelSize);
}

void IntroScreen::selectBiography(int index) {
    const BiographyCuts& cuts = biographyCuts[index];
    bioIndex = index;
    portraitRect = {portraitFirstLeft, cuts.portraitTop, 108, 82};
    nameRect = {8, cuts.nameTop, 133, 18};
    panelRect = {cuts.panelLeft, cuts.panelTop, 289, 84};
    nameStrip.setTextureRect(nameRect);
    panel.setTextureRect(panelRect);
    portrait.setTextureRect(portraitRect);
}

bool IntroScreen::update(sf::RenderTarget& window, float t) {
    // Tested from the latest time down, so each band covers the times above its bound and below
    // the band before it; e.g. t = 24.5 shows the second card in full colour.
    if (t > 26.f) {
        showCard(window, cardLefts[3]);
    } else if (t > 25.f) {
        showCard(window, cardLefts[2]);
    } else if (t > 24.f) {
        // White restores the card's own colours after the black second.
        menuBackground.setFillColor(sf::Color::White);
        showCard(window, cardLefts[1]);
    } else if (t > 23.f) {
        // The card's opaque pixels show black for this second.
        menuBackground.setFillColor(sf::Color::Black);
        drawOnScreen(window, menuBackground);
    } else if (t > 12.f) {
        showBiography(window, t);
    } else if (t > 4.f) {
        playCueOnce(CueStartIntro, startIntroCuePlayed);
        showCard(window, cardLefts[0]);
    } else {
        playCueOnce(CuePresents, presentsCuePlayed);
        drawOnScreen(window, menuBackground);
    }
    // Past 26 s the last card stays on screen until this turns true.
    return t > 40.f;
}

std::vector<sf::IntRect> IntroScreen::menuSheetCells() {
    std::vector<sf::IntRect> cells = {firstCard};
    for (const int left : cardLefts)
        cells.push_back({left, firstCard.top, firstCard.width, firstCard.height});
    return cells;
}

void IntroScreen::playCueOnce(int cue, bool& played) {
    if (played)
        return;
    playSound(BankMusicCues, cue);
    played = true;
}

// The biography moves the rectangle's top; a frame late enough may skip the card that
// put it back, so every card puts it back.
void IntroScreen::showCard(sf::RenderTarget& window, int left) {
    backgroundRect.left = left;
    backgroundRect.top = firstCard.top;
    menuBackground.setTextureRect(backgroundRect);
    drawOnScreen(window, menuBackground);
}

void IntroScreen::showBiography(sf::RenderTarget& window, float t) {
    stepPortrait(t);
    nameStrip.setOrigin(biographyOrigin);
    nameStrip.setPosition(512.f, 109.71429f);
    portrait.setOrigin(biographyOrigin);
    portrait.setPosition(568.88892f, 232.72728f);
    panel.setOrigin(biographyOrigin);
    panel.setPosition(341.33334f, 512.f);
    // The biography background takes its own cut through the shared rect; showCard puts the top
    // back.
    backgroundRect.left = 12;
    backgroundRect.top = 1504;
    bioBackground.setTextureRect(backgroundRect);
    portrait.setTextureRect(portraitRect);
    drawOnScreen(window, bioBackground);
    drawOnScreen(window, nameStrip);
    drawOnScreen(window, portrait);
    drawOnScreen(window, panel);
}

// At most one step per frame, and only once 0.1 s have passed since the last.
void IntroScreen::stepPortrait(float t) {
    // lastStepSeconds starts at 3, so the first frame past 12 s steps at once.
    if (t - lastStepSeconds <= portraitStepSeconds)
        return;
    lastStepSeconds = t;
    // Once every step is done the portrait stays on its final cell.
    if (bioFrame >= bioStepCount[bioIndex])
        return;
    const int step = bioFrame++;
    // For biography 0: steps 0 to 7 move right, step 8 starts the second row at left 10, and steps
    // 9 to 16 move right again, 17 steps in all.
    if (step == bioFirstRowEnd[bioIndex]) {
        portraitRect.top += portraitRowHeight;
        portraitRect.left = portraitFirstLeft;
    } else {
        // Cells lie 112 apart; e.g. biography 0's first row runs from left 10 to left 906.
        portraitRect.left += portraitCellWidth;
    }
}
