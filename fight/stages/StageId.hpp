#pragma once

// The index of a stage, drawn at random for each fight.
enum StageId {
    StageAshgarth = 0,
    StageKessaAltar = 1,
    StageVelDrog = 2,
    StageOstraHall = 3,
    StageTharnsKeep = 4,
    StageCount = 5
};
