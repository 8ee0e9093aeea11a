/*
 * Shows the sixteen key bindings in two columns of eight, rows 0 to 7 on the left and 8 to 15 on
 * the right, and lets the player move a cursor with W, A, S and D and rebind with Return. After
 * Return, the next key other than Escape or BackSpace is written into the selected binding, and
 * also into the matching facing word for back and forward rows. handleKey reports when to leave,
 * refresh reloads colours and key names from the bindings, and draw repositions every row and
 * advances the blink on each call.
 */
#include "frontend/ControlsScreen.hpp"

#include "frontend/MenuStyle.hpp"
#include "graphics/Drawing.hpp"
#include "graphics/SharedTextures.hpp"
#include "sound/SoundBanks.hpp"

#include <SFML/System/Utf.hpp>
#include <cstring>
#include <iterator>

namespace {

const int rowsPerColumn = 8;
const int blinkPeriod = 7;
const unsigned labelSize = 35;
const float cursorSide = 35.f;

// clang-format off
const char* const keyTexts[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Escape", "LControl", "LShift", "LAlt", "LSystem", "RControl", "RShift", "RAlt",
    "RSystem", "Menu", "LBracket", "RBracket", "SemiColon", "Comma", "Period", "Quote",
    "Slash", "BackSlash", "Tilde", "Equal", "Dash", "Space", "Return", "BackSpace", "Tab",
    "PageUp", "PageDown", "End", "Home", "Insert", "Delete", "Add", "Subtract", "Multiply",
    "Divide", "Left", "Right", "Up", "Down",
    "Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4",
    "Numpad5", "Numpad6", "Numpad7", "Numpad8", "Numpad9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15",
    "Pause", "KeyCount"};

// Latin-1 bytes: 0xD1 is the letter N with tilde.
const char* const labelTexts[BindingCount] = {
    "J1 ATRAS", "J1 ADELANTE", "J1 SALTAR", "J1 AGACHAR",
    "J1 BLOQUEAR", "J1 PU\xD1" "ETAZO", "J1 MULTI-PU\xD1" "O", "J1 PATADA",
    "J2 ATRAS", "J2 ADELANTE", "J2 SALTAR", "J2 AGACHAR",
    "J2 BLOQUEAR", "J2 PU\xD1" "ETAZO", "J2 MULTI-PU\xD1" "O", "J2 PATADA"};
// clang-format on

struct ColumnLayout {
    float labelX;
    float keyNameX;
};

const ColumnLayout columns[2] = {{190.66667f, 429.6f}, {558.94739f, 807.69232f}};

// Rows 0 and 8 share a height; row 9 gives 9 % 8 = 1 and y = 100 + 109.71429 + 35 × 2 ≈ 279.7.
float rowY(int row) {
    return 100.f + 109.71429f + 35.f * (row % rowsPerColumn + 1);
}

// Integer division picks the left layout for rows 0 to 7 and the right one for 8 to 15.
const ColumnLayout& columnOf(int row) {
    return columns[row / rowsPerColumn];
}

sf::String fromLatin1(const char* text) {
    // Read as unsigned bytes: a signed char would turn 0xD1 into a negative code point.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::basic_string<sf::Uint32> unicode;
    sf::Utf32::fromLatin1(bytes, bytes + std::strlen(text), std::back_inserter(unicode));
    return sf::String(unicode);
}

// The facing word that follows a back or forward binding, or null.
int* facingWord(int row) {
    switch (row) {
    case BindP1Back:
        return &p1FacingBackKey;
    case BindP1Forward:
        return &p1FacingForwardKey;
    case BindP2Back:
        return &p2FacingBackKey;
    case BindP2Forward:
        return &p2FacingForwardKey;
    default:
        return nullptr;
    }
}

bool leavesScreen(int key) {
    return key == sf::Keyboard::Escape || key == sf::Keyboard::BackSpace;
}

} // namespace

// Indexes keyTexts by the key's value, which follows sf::Keyboard::Key order starting from A at 0;
// negative values such as Unknown and values past the table get a fixed fallback text.
std::string keyName(int key) {
    const int count = static_cast<int>(std::size(keyTexts));
    if (key < 0 || key >= count)
        return "Unknow";
    return keyTexts[key];
}

// Key names start empty and show nothing until refresh fills them.
ControlsScreen::ControlsScreen(const sf::Texture* sharedTextures, const sf::Font& gameFont)
    : font(gameFont) {
    for (int row = 0; row < BindingCount; ++row) {
        labels[row] = makeCaption(font, fromLatin1(labelTexts[row]), labelSize);
        shadows[row] = makeShadow(labels[row]);
        keyNames[row] = makeCaption(font, "", labelSize);
    }
    setUpMenuBackground(background, sharedTextures[TextureMenus], menuBackgroundRect);
    setUpMenuCursor(cursor, cursorTexture, cursorSide);
}

void ControlsScreen::refresh() {
    for (int row = 0; row < BindingCount; ++row) {
        labels[row].setFillColor(row == selectedRow ? highlightColour : sf::Color::White);
        keyNames[row].setFillColor(sf::Color::White);
        keyNames[row].setString(keyName(keyBinding(row)));
    }
}

void ControlsScreen::draw(sf::RenderWindow& window) {
    drawMenuBackground(window, background);
    blink();
    for (int row = 0; row < BindingCount; ++row) {
        placeRow(row);
        drawOnScreen(window, shadows[row]);
        drawOnScreen(window, labels[row]);
        drawOnScreen(window, keyNames[row]);
    }
    cursor.setPosition(columnOf(selectedRow).labelX - 50.f, rowY(selectedRow) + 10.f);
    drawOnScreen(window, cursor);
}

// Returns at once unless Return armed the wait, so a call outside a rebind cannot overwrite a
// binding.
void ControlsScreen::bindKey(int key) {
    if (!waitingForKey)
        return;
    keyBinding(selectedRow) = key;
    if (int* facing = facingWord(selectedRow))
        *facing = key;
    waitingForKey = false;
    refresh();
}

// Escape and BackSpace leave even in the middle of a rebind, so they can never be bound; every
// other key either binds or navigates, and refresh runs in every case.
bool ControlsScreen::handleKey(int key) {
    const bool leave = leavesScreen(key);
    if (!leave) {
        if (waitingForKey)
            bindKey(key);
        else
            handleMenuKey(key);
    }
    refresh();
    return leave;
}

void ControlsScreen::handleMenuKey(int key) {
    switch (key) {
    case sf::Keyboard::W:
        moveWithinColumn(-1);
        break;
    case sf::Keyboard::S:
        moveWithinColumn(1);
        break;
    case sf::Keyboard::D:
        switchColumn(true);
        break;
    case sf::Keyboard::A:
        switchColumn(false);
        break;
    case sf::Keyboard::Return:
        waitingForKey = true;
        break;
    default:
        break;
    }
}

// Stays within the current column's eight rows and does not wrap; only a real move plays the
// sound.
void ControlsScreen::moveWithinColumn(int step) {
    const int target = selectedRow + step;
    const int first = columnFirstRow();
    if (target < first || target >= first + rowsPerColumn)
        return;
    selectedRow = target;
    playSound(BankUi, UiMoveOptions);
}

// Adding or subtracting 8 keeps the same height, so row 3 becomes row 11; switching plays no sound
// and does nothing if the cursor is already in that column.
void ControlsScreen::switchColumn(bool toRight) {
    if (rightColumn == toRight)
        return;
    selectedRow += toRight ? rowsPerColumn : -rowsPerColumn;
    rightColumn = toRight;
}

int ControlsScreen::columnFirstRow() const {
    return rightColumn ? rowsPerColumn : 0;
}

// Counts draw calls only while waiting for a key and swaps the selected key name's colour every
// seventh one; refresh sets it back to white once the key is bound.
void ControlsScreen::blink() {
    if (!waitingForKey)
        return;
    if (++blinkCounter != blinkPeriod)
        return;
    blinkCounter = 0;
    keyNames[selectedRow].setFillColor(blinkOn ? sf::Color::White : highlightColour);
    blinkOn = !blinkOn;
}

// The shadow sits 5 pixels right of and below its label.
void ControlsScreen::placeRow(int row) {
    const ColumnLayout& column = columnOf(row);
    const float y = rowY(row);
    shadows[row].setPosition(column.labelX + 5.f, y + 5.f);
    labels[row].setPosition(column.labelX, y);
    keyNames[row].setPosition(column.keyNameX, y);
}
