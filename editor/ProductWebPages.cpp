/*
 * Looks up a product's web pages in a constant table by a linear search over the product names.
 */
#include "editor/ProductWebPages.h"

#include <cstring>

namespace Orvex::Audio::Plugin {

namespace {

// Every deliverable's addresses, in one place.
CProductWebPages const kPages[] = {
    {"Ambrel", "https://www.morvikaudio.com/ambrel", "https://www.morvikaudio.com/ambrel/skins"},
    {"Corvane", "https://www.morvikaudio.com/corvane", "https://www.morvikaudio.com/corvane/skins"},
    {"Dessip", "https://www.morvikaudio.com/dessip", "https://www.morvikaudio.com/dessip/skins"},
    {"Festor", "https://www.morvikaudio.com/festor", "https://www.morvikaudio.com/festor/skins"},
};

} // namespace

// The result points into the static table: it stays valid while the module is loaded and must not
// be freed.
CProductWebPages const* FindProductWebPages(char const* productName)
{
    if (productName == nullptr)
        return nullptr;
    // The comparison is exact, so a name that differs only in case finds nothing.
    for (CProductWebPages const& pages : kPages)
        if (std::strcmp(pages.productName, productName) == 0)
            return &pages;
    return nullptr;
}

} // namespace Orvex::Audio::Plugin
