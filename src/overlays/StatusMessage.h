#pragma once
// Status messages are drawn by the MessageGUI component.
#include "overlays/MessageGUI.h"
