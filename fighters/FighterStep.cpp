/*
 * Runs a fighter's frames. Every third call takes one logic step: the keyboard or the computer
 * picks a move, then advance plays the state's animation and moves the fighter by velocity and
 * gravity or by the set's displacement. When a cycle ends, advance returns the fighter to idle or
 * turns it. checkBounds keeps x inside the screen limits by scrolling the camera and queuing the
 * same shift for the other fighter, which that fighter applies after its own advance, and it lands
 * anything below the floor line.
 */
#include "fighters/Fighter.hpp"

#include "fighters/StageGeometry.hpp"
#include "sound/Settings.hpp"

#include <iostream>

namespace {

// Velocities are per nominal second; a logic step moves a twentieth of it.
constexpr float StepSeconds = 0.05f;
// Added on each frame that takes no step. Starting from 0 the accumulator reads 0, then 0.025,
// then 0.05, so the third call steps.
constexpr float FrameSeconds = 0.025f;
// Taken from the upward velocity each step: a jump at 1000 rises 50, then 43.75, and so on,
// reaches zero velocity after eight steps and passes the top on the ninth.
constexpr float GravityPerStep = 125.f;

bool isIn(const std::set<int>& states, int state) {
    return states.count(state) > 0;
}

// One logic step every third frame.
bool takesStep(Fighter& fighter) {
    if (fighter.stepAccumulator >= StepSeconds) {
        fighter.stepAccumulator = 0.f;
        return true;
    }
    fighter.stepAccumulator += FrameSeconds;
    return false;
}

// For a fighter facing left the configured forward key means back.
void setFacingWords(int& back, int& forward, int configuredBack, int configuredForward,
                    bool facingRight) {
    back = facingRight ? configuredBack : configuredForward;
    forward = facingRight ? configuredForward : configuredBack;
}

void writeFacingWords(const Fighter& fighter) {
    const bool facingRight = fighter.facing == 1;
    if (fighter.playerNumber == 1) {
        setFacingWords(p1FacingBackKey, p1FacingForwardKey, p1BackKey, p1ForwardKey, facingRight);
    } else if (fighter.playerNumber == 2) {
        setFacingWords(p2FacingBackKey, p2FacingForwardKey, p2BackKey, p2ForwardKey, facingRight);
    }
}

void consumePendingShift(Fighter& fighter, sf::Vector2f& pendingShift) {
    fighter.position += pendingShift;
    pendingShift = {0.f, 0.f};
}

// The shadow always stands on the floor line, and so does a fighter lying down.
void placeShapes(Fighter& fighter) {
    const sf::Vector2f onFloor(fighter.position.x, static_cast<float>(floorY));
    fighter.shadow.setPosition(onFloor);
    fighter.sprite.setPosition(fighter.lyingDown ? onFloor : fighter.position);
}

// Plays the state's set; true when its cycle completed this step.
bool playAnimation(Fighter& fighter) {
    AnimationSet& set = fighter.animations[fighter.state];
    if (set.currentIndex >= set.count) {
        return false;
    }
    Animation& strip = set.animations[set.currentIndex];
    const bool stripDone =
        strip.update(fighter.sprite, fighter.shadow, fighter.bodyBox, fighter.mirrored,
                     fighter.playerNumber == 2, set.bodyX, set.bodyY, fighter.position,
                     fighter.bodyBoxes[fighter.state], fighter.attackBox, set.attackX, set.attackY,
                     fighter.attackBoxes[fighter.state]);
    if (!stripDone) {
        return false;
    }
    ++set.currentIndex;
    if (set.currentIndex == set.count) {
        set.currentIndex = 0;
        return true;
    }
    return false;
}

// What ends with a state's cycle; true when the usual transition follows.
bool endCycle(Fighter& fighter) {
    switch (fighter.state) {
    case StateKnockedDown:
    case StateSwept:
        // A knockdown at zero health leaves the fighter lying, which stops its animation in
        // advance. Otherwise it gets up, and the get-up's own end clears hitInAir.
        if (fighter.healthCopy == 0) {
            fighter.lyingDown = true;
        } else {
            fighter.state = StateGetUp;
        }
        return false;
    case StateDefeatedFall:
        fighter.lyingDown = true;
        return false;
    case StateDizzy:
        fighter.animations[fighter.state].rewind();
        return false;
    case StateGetUp:
        fighter.hitInAir = false;
        return true;
    default:
        return true;
    }
}

void moveBallistic(Fighter& fighter) {
    fighter.position.y -= fighter.velocity.y * StepSeconds;
    fighter.checkBounds(0.f);
    // Mirroring flips the direction: a forward jump at -500 gives d of -25, so an unmirrored
    // fighter's x grows by 25.
    const float d = fighter.velocity.x * StepSeconds * (fighter.mirrored ? -1.f : 1.f);
    // checkBounds is true when it scrolled the world instead, was blocked at an edge, or landed
    // the fighter, and in each of those cases x is left alone.
    if (d != 0.f && !fighter.checkBounds(d)) {
        fighter.position.x -= d;
    }
    const float before = fighter.velocity.y;
    fighter.velocity.y -= GravityPerStep;
    // The top is only the step where velocity goes from zero or above to below zero. There the
    // animation leaves its freeze frame, except in block states.
    const bool passedTop = before >= 0.f && fighter.velocity.y < 0.f;
    if (passedTop && !isBlockState(fighter.state)) {
        fighter.animations[fighter.state].releaseFreeze();
    }
}

void moveByDisplacement(Fighter& fighter) {
    sf::Vector2f displacement = fighter.animations[fighter.state].displacement;
    if (fighter.mirrored) {
        displacement.x = -displacement.x;
    }
    // The displacement, y included, applies only when x is nonzero and the bounds allow it.
    // checkBounds gets -x because it tests x minus its argument.
    if (displacement.x != 0.f && !fighter.checkBounds(-displacement.x)) {
        fighter.position += displacement;
    }
}

// An idle fighter turns through the turn animation; any other turns as its
// state ends.
void transition(Fighter& fighter) {
    const int ended = fighter.state;
    if (isIn(RewindStates, ended)) {
        fighter.returnToIdle();
    } else {
        fighter.actionLocked = false;
        fighter.state = StateIdle;
    }
    // A turn asked for while idle plays the turn state first and flips when that state ends, since
    // turnPending is still set then. After any other state the flip is immediate.
    if (fighter.turnRequested) {
        fighter.turnRequested = false;
        fighter.turnPending = true;
        if (ended == StateIdle) {
            fighter.state = StateTurn;
            return;
        }
    }
    if (fighter.turnPending) {
        fighter.turnPending = false;
        swapFacingWords(fighter.playerNumber == 1 ? 1 : 2);
        fighter.mirrored = !fighter.mirrored;
    }
}

// The fighter keeps its x; the stage layers and the other fighter move instead.
void scrollWorld(const Fighter& fighter, float d) {
    // The camera offset moves opposite to the scroll, and the other fighter is queued the same d.
    scrollDeltaX += d;
    cameraOffset -= d;
    if (fighter.playerNumber == 1) {
        p2PendingShift.x += d;
    } else if (fighter.playerNumber == 2) {
        p1PendingShift.x += d;
    }
}

void land(Fighter& fighter) {
    // Landing restores the air-attack delay and readiness for the next jump. A landing from a
    // knockdown, sweep or defeat asks for a screen shake.
    fighter.airAttackDelay = 2;
    const int state = fighter.state;
    if (state == StateKnockedDown || state == StateSwept || state == StateDefeatedFall) {
        fighter.shakeRequest = true;
    }
    fighter.position.y = static_cast<float>(floorY);
    fighter.velocity = {0.f, 0.f};
    fighter.airborne = false;
    fighter.airAttackReady = true;
    if (!isBlockState(state)) {
        fighter.animations[state].releaseFreeze();
    }
}

} // namespace

void Fighter::updatePlayer(bool usePlayer2Keys) {
    writeFacingWords(*this);
    if (!takesStep(*this)) {
        return;
    }
    --specialCooldown;
    --attackCooldown;
    if (!inputLocked && !dizzy) {
        if (usePlayer2Keys) {
            readInputPlayer2();
        } else {
            readInputPlayer1();
        }
    }
    advance();
    if (playerNumber == 1) {
        consumePendingShift(*this, p1PendingShift);
        p1Position = position;
    } else if (playerNumber == 2) {
        consumePendingShift(*this, p2PendingShift);
        p2Position = position;
    }
    std::cout << "POS Y: " << position.y << std::endl;
    placeShapes(*this);
}

// The computer always plays player 2 and logs nothing.
void Fighter::updateCpu(Fighter opponent) {
    if (!takesStep(*this)) {
        return;
    }
    difficulty = ::difficulty;
    --specialCooldown;
    --attackCooldown;
    if (!inputLocked && !dizzy) {
        actCpu(opponent);
    }
    advance();
    consumePendingShift(*this, p2PendingShift);
    placeShapes(*this);
    p2Position = position;
}

void Fighter::advance() {
    // Raised every step and lowered only by transition or returnToIdle, which both come before
    // this on their step. So groundInput runs only on the step after a cycle ends.
    actionLocked = true;
    if (airborne) {
        // Counts down from the 2 set on landing. Air attacks need it below zero, which first
        // happens on the third step after the jump step.
        --airAttackDelay;
    }
    if (state == StateVictory) {
        velocity = {0.f, 0.f};
        position.y = static_cast<float>(floorY);
    }
    bool transitionFollows = false;
    if (!lyingDown && playAnimation(*this)) {
        transitionFollows = endCycle(*this);
    }
    if (dizzy || isIn(BallisticStates, state)) {
        moveBallistic(*this);
    } else {
        moveByDisplacement(*this);
    }
    if (transitionFollows && !dizzy) {
        transition(*this);
    }
}

bool Fighter::checkBounds(float d) {
    const float otherX = playerNumber == 1 ? p2Position.x : playerNumber == 2 ? p1Position.x : 0.f;
    const float nextX = position.x - d;
    bool result = false;
    bool blocked = false;
    // At the left limit the world scrolls unless the other fighter would pass the right limit or
    // the camera is at its left limit. Either way the result is true. The right limit mirrors
    // this.
    if (nextX <= fighterLimitLeft) {
        blocked = otherX + d >= fighterLimitRight || cameraOffset <= cameraLimitLeft;
        result = true;
    } else if (nextX >= fighterLimitRight) {
        blocked = otherX + d <= fighterLimitLeft || cameraOffset >= cameraLimitRight;
        result = true;
    }
    if (result && !blocked) {
        scrollWorld(*this, d);
    }
    // Landing also makes the result true, so a horizontal move on the landing step is dropped.
    if (position.y > floorY) {
        land(*this);
        result = true;
    }
    return result;
}
