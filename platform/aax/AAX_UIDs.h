#pragma once

#include "platform/aax/ACFUnknown.h"

// Interface IDs that the host's unknown interface answers. The values are this stand-in's own.

/// The host's automation interface (`AAX_IACFAutomationDelegate`).
constexpr acfIID IID_IAAXAutomationDelegateV1 = {0x6F72A001, 0x0001, 0x0001, {'A', 'A', 'X', 'a', 'u', 't', 'o', '1'}};
/// The host's controller (`AAX_IACFController`).
constexpr acfIID IID_IAAXControllerV1 = {0x6F72A002, 0x0001, 0x0001, {'A', 'A', 'X', 'c', 't', 'r', 'l', '1'}};
/// The host's collection (`AAX_ICollection`), answered during ACFRegisterPlugin.
constexpr acfIID IID_IAAXCollectionV1 = {0x6F72A003, 0x0001, 0x0001, {'A', 'A', 'X', 'c', 'o', 'l', 'l', '1'}};
