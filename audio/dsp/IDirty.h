#pragma once

#include "core/IDirty.h"
