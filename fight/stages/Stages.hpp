#pragma once

#include "fight/stages/BackgroundManager.hpp"

#include "fight/stages/StageSheet.hpp"
#include <memory>

// The five stages differ only in their rows of data; each owns the sheet its
// layers show.
class Ashgarth : public BackgroundManager {
  public:
    Ashgarth();
    StageSheet sheet;
};

class Kessa_Altar : public BackgroundManager {
  public:
    Kessa_Altar();
    StageSheet sheet;
};

class Vel_Drog : public BackgroundManager {
  public:
    Vel_Drog();
    StageSheet sheet;
};

class Ostra_Hall : public BackgroundManager {
  public:
    Ostra_Hall();
    StageSheet sheet;
};

class Tharns_Keep : public BackgroundManager {
  public:
    Tharns_Keep();
    StageSheet sheet;
};

// The stage of a StageId; none for an index outside 0 to 4.
std::unique_ptr<BackgroundManager> makeStage(int stageId);
