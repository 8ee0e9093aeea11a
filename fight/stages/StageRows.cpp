/*
 * Holds each stage's fixed data and the rectangles of the Ashgarth crowd cells. stageRow hands out
 * one row of a table built on its first call, and crowdCellRect works out one crowd cell's sheet
 * rectangle from the constants below.
 */
#include "fight/stages/StageRows.hpp"

#include "fight/stages/StageId.hpp"

#include <array>

namespace {

// The crowd cells sit in one column at x 1121, each 1037 by 128, and the next cell starts 136
// lower, which leaves 8 rows between cells. The normal set starts at y 32, the same rectangle as
// the Ashgarth crowd layer, and the cheering set starts at y 929.
constexpr int crowdLeft = 1121;
constexpr int crowdWidth = 1037;
constexpr int crowdHeight = 128;
constexpr int crowdCellSpacing = 136;
constexpr int crowdNormalTop = 32;
constexpr int crowdCheeringTop = 929;

} // namespace

// A function-local table: the picture generator reads it during static initialisation.
const StageRow& stageRow(int stageId) {
    // Each layer is its sheet rectangle scaled to a fixed height and centred on x 512.
    static const std::array<StageRow, StageCount> stageRows = {{
        {"resources/Sprites/Escenarios/Ashgarth.png",
         200,
         -180,
         580,
         -420,
         420,
         {{3018.7402f, 818.f}, {-997.3701f, -3.f}},
         {
             {{8, 8, 1037, 281}},
             {{8, 297, 1037, 281}},
             {{8, 586, 1037, 281}},
             {{8, 875, 1037, 281}},
             // The crowd strip, its lower edge at y 821.
             {{1121, 32, 1037, 128}, LayerPlace{{3018.7402f, 372.6121f}, {-997.3701f, 448.38788f}}},
             {{8, 1256, 1037, 281}, LayerPlace{{3018.7402f, 818.f}, {-997.3701f, 3.f}}},
             {{8, 1545, 1037, 281}},
         }},
        {"resources/Sprites/Escenarios/Kessa_Altar.png",
         200,
         -180,
         580,
         -1000,
         1000,
         {{3204.346f, 868.f}, {-1090.173f, -55.f}},
         {
             {{8, 8, 1281, 347}},
             {{8, 363, 1281, 347}},
             {{8, 718, 1281, 347}},
             {{8, 1073, 1281, 347}},
         }},
        {"resources/Sprites/Escenarios/Vel_Drog.png",
         135,
         -180,
         580,
         -1000,
         1000,
         {{3320.0293f, 788.f}, {-1148.0146f, -20.f}},
         {
             {{8, 152, 1146, 272}},
             {{8, 432, 1146, 272}},
         }},
        {"resources/Sprites/Escenarios/Ostra_Hall.png",
         165,
         -180,
         580,
         -1500,
         1500,
         {{3894.9714f, 788.f}, {-1435.4857f, 0.f}},
         {
             {{8, 8, 1384, 280}},
             {{8, 296, 1384, 280}},
             {{8, 584, 1384, 280}},
             {{8, 872, 1384, 280}},
             {{8, 1160, 1384, 280}},
             {{8, 1160, 1384, 280}},
         }},
        {"resources/Sprites/Escenarios/Tharns_Keep.png",
         200,
         -180,
         580,
         -800,
         800,
         {{3428.1616f, 868.f}, {-1202.0808f, -55.f}},
         {
             {{9, 9, 1173, 297}},
             {{9, 313, 1173, 297}},
             {{9, 618, 1173, 297}},
             {{9, 923, 1173, 297}},
             {{9, 1228, 1173, 297}},
             {{9, 1533, 1173, 297}},
             {{9, 1838, 1173, 297}},
             {{9, 2143, 1173, 297}},
             {{9, 2448, 1173, 297}},
         }},
    }};
    // stageId must be 0 to 4, since std::array's operator[] does not check it. For a worked place,
    // Ashgarth's rectangles are 281 high and scaled to 818, so 1037 wide becomes 1037 × 818 / 281
    // ≈ 3018.74, and −997.37 + 3018.74 / 2 = 512. The crowd strip's 128 rows scale by the same
    // factor to about 372.61.
    return stageRows[stageId];
}

sf::IntRect crowdCellRect(bool cheering, int step) {
    // With cheering false and step 2, top is 32 + 136 × 2 = 304, giving (1121, 304, 1037, 128).
    // With cheering true and step 0, top is 929. A step outside 0 to 2 is not checked.
    const int top = (cheering ? crowdCheeringTop : crowdNormalTop) + crowdCellSpacing * step;
    return {crowdLeft, top, crowdWidth, crowdHeight};
}
