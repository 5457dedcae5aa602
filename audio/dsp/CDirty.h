#pragma once

#include "core/CDirty.h"
