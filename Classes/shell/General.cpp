/*
 * Storage for the shared layout values, zero or default until start-up sets them.
 */
#include "shell/General.h"

eng::Size General::windowSize;
eng::Vec2 General::centerPoint;
