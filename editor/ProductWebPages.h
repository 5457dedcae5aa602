#pragma once

namespace Orvex::Audio::Plugin {

/// The two web pages of one deliverable: its product page ("Check for Updates") and its skins
/// page ("Get More Skins").
struct CProductWebPages
{
    char const* productName;
    char const* website;
    char const* skinsPage;
};

/// The pages of the product with that name; null for a product that has none (nothing is
/// opened then).
CProductWebPages const* FindProductWebPages(char const* productName);

} // namespace Orvex::Audio::Plugin
