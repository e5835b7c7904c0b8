/*
 * Calls registerClass() on nine prop classes in turn; GameManager and player, which are not props,
 * have to be registered elsewhere.
 */
#include "play/props.h"

#include "play/AAA.h"
#include "play/BoxColliderOffset.h"
#include "play/ColorLerp.h"
#include "play/Move.h"
#include "play/TrafficLightsControl1.h"
#include "play/animationScript.h"
#include "play/forcescript.h"
#include "play/lifter.h"
#include "play/ontrigger.h"

void registerPlayProps() {
    lifter::registerClass();
    ontrigger::registerClass();
    animationScript::registerClass();
    forcescript::registerClass();
    BoxColliderOffset::registerClass();
    Move::registerClass();
    TrafficLightsControl1::registerClass();
    ColorLerp::registerClass();
    AAA::registerClass();
}
