#pragma once

#include "SkinEngine/CSkinParser.h"
#include "core/TArgReturnCommand.h"
#include "core/TReturnCommand.h"

namespace Orvex::SkinEngine {

/// Registers a member of handler as the start handler of an element; the parser owns the
/// command and replaces an earlier handler of the name. The handler must outlive the
/// parser's registration (its owner resets the parser's handlers first).
template <class Handler>
bool RegisterElementStartHandler(CSkinParser& parser, const char* name, Handler* handler,
                                 bool (Handler::*member)(Containers::IConstNamedAttributes const&))
{
    return parser.AddElementStartHandler(
        name, new Core::TArgReturnCommand<Handler, bool, Containers::IConstNamedAttributes const&>(handler, member));
}

template <class Handler>
bool RegisterElementEndHandler(CSkinParser& parser, const char* name, Handler* handler, bool (Handler::*member)())
{
    return parser.AddElementEndHandler(name, new Core::TReturnCommand<Handler, bool>(handler, member));
}

} // namespace Orvex::SkinEngine
