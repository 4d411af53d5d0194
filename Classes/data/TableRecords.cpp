/*
 * Copies stats between tank rows one by one; a stat added to the struct must be added here too, or
 * clone leaves it unchanged.
 */
#include "data/TableRecords.h"

void _TankProperty::clone(const _TankProperty* from) {
    life = from->life;
    speedScale = from->speedScale;
    bulletType = from->bulletType;
    bulletSpeedScale = from->bulletSpeedScale;
    bulletPower = from->bulletPower;
    bulletRadius = from->bulletRadius;
    attCD = from->attCD;
    isGrind = from->isGrind;
    needPower = from->needPower;
    outPower = from->outPower;
    score = from->score;
    dashCD = from->dashCD;
    dashTime = from->dashTime;
    dashScale = from->dashScale;
}
