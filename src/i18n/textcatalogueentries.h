#pragma once
// The keys of the text catalogue and their English defaults, in one table.

#include <span>

struct TTextCatalogueEntry
{
    const char16_t *Key;
    const char16_t *EnglishDefault;
};

std::span<const TTextCatalogueEntry> TextCatalogueEntries();
