#pragma once

#include "fight/stages/BackgroundManager.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <memory>

// The five stages differ only in their rows of data; each owns its sheet, and
// its destructor drops the layers first so that the sheet outlives them.
class Ashgarth : public BackgroundManager {
  public:
    Ashgarth();
    ~Ashgarth() override;
    std::unique_ptr<sf::Texture> sheet;
};

class Kessa_Altar : public BackgroundManager {
  public:
    Kessa_Altar();
    ~Kessa_Altar() override;
    std::unique_ptr<sf::Texture> sheet;
};

class Vel_Drog : public BackgroundManager {
  public:
    Vel_Drog();
    ~Vel_Drog() override;
    std::unique_ptr<sf::Texture> sheet;
};

class Ostra_Hall : public BackgroundManager {
  public:
    Ostra_Hall();
    ~Ostra_Hall() override;
    std::unique_ptr<sf::Texture> sheet;
};

class Tharns_Keep : public BackgroundManager {
  public:
    Tharns_Keep();
    ~Tharns_Keep() override;
    std::unique_ptr<sf::Texture> sheet;
};

// The stage of a StageId; none for an index outside 0 to 4.
std::unique_ptr<BackgroundManager> makeStage(int stageId);
