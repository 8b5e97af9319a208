#include "i18n/localelangcode.h"

#include <iterator>

namespace {
struct TLocaleCode
{
    QLocale::Language Language;
    QLocale::Territory Territory; // AnyTerritory: every territory without its own row
    const char *Code;
};

// The abbreviations of the user locales of a Windows PC. Spain gives "ESP", the code the
// language files use, rather than the modern-sort "ESN".
constexpr TLocaleCode LocaleCodes[] = {
    {QLocale::English, QLocale::UnitedKingdom, "ENG"},
    {QLocale::English, QLocale::Australia, "ENA"},
    {QLocale::English, QLocale::Canada, "ENC"},
    {QLocale::English, QLocale::NewZealand, "ENZ"},
    {QLocale::English, QLocale::Ireland, "ENI"},
    {QLocale::English, QLocale::SouthAfrica, "ENS"},
    {QLocale::English, QLocale::India, "ENN"},
    {QLocale::English, QLocale::Singapore, "ENE"},
    {QLocale::English, QLocale::Philippines, "ENP"},
    {QLocale::English, QLocale::AnyTerritory, "ENU"},
    {QLocale::Chinese, QLocale::Taiwan, "CHT"},
    {QLocale::Chinese, QLocale::HongKong, "ZHH"},
    {QLocale::Chinese, QLocale::Macao, "ZHM"},
    {QLocale::Chinese, QLocale::Singapore, "ZHI"},
    {QLocale::Chinese, QLocale::AnyTerritory, "CHS"},
    {QLocale::German, QLocale::Switzerland, "DES"},
    {QLocale::German, QLocale::Austria, "DEA"},
    {QLocale::German, QLocale::Luxembourg, "DEL"},
    {QLocale::German, QLocale::Liechtenstein, "DEC"},
    {QLocale::German, QLocale::AnyTerritory, "DEU"},
    {QLocale::Spanish, QLocale::Mexico, "ESM"},
    {QLocale::Spanish, QLocale::Argentina, "ESS"},
    {QLocale::Spanish, QLocale::Colombia, "ESO"},
    {QLocale::Spanish, QLocale::Chile, "ESL"},
    {QLocale::Spanish, QLocale::Peru, "ESR"},
    {QLocale::Spanish, QLocale::Venezuela, "ESV"},
    {QLocale::Spanish, QLocale::UnitedStates, "EST"},
    {QLocale::Spanish, QLocale::AnyTerritory, "ESP"},
    {QLocale::French, QLocale::Belgium, "FRB"},
    {QLocale::French, QLocale::Canada, "FRC"},
    {QLocale::French, QLocale::Switzerland, "FRS"},
    {QLocale::French, QLocale::Luxembourg, "FRL"},
    {QLocale::French, QLocale::Monaco, "FRM"},
    {QLocale::French, QLocale::AnyTerritory, "FRA"},
    {QLocale::Italian, QLocale::Switzerland, "ITS"},
    {QLocale::Italian, QLocale::AnyTerritory, "ITA"},
    {QLocale::Portuguese, QLocale::Brazil, "PTB"},
    {QLocale::Portuguese, QLocale::AnyTerritory, "PTG"},
    {QLocale::Russian, QLocale::AnyTerritory, "RUS"},
    {QLocale::Turkish, QLocale::AnyTerritory, "TRK"},
    {QLocale::Slovak, QLocale::AnyTerritory, "SKY"},
    {QLocale::Czech, QLocale::AnyTerritory, "CSY"},
    {QLocale::Dutch, QLocale::Belgium, "NLB"},
    {QLocale::Dutch, QLocale::AnyTerritory, "NLD"},
    {QLocale::Polish, QLocale::AnyTerritory, "PLK"},
    {QLocale::Hungarian, QLocale::AnyTerritory, "HUN"},
    {QLocale::Greek, QLocale::AnyTerritory, "ELL"},
    {QLocale::Swedish, QLocale::Finland, "SVF"},
    {QLocale::Swedish, QLocale::AnyTerritory, "SVE"},
    {QLocale::Danish, QLocale::AnyTerritory, "DAN"},
    {QLocale::NorwegianBokmal, QLocale::AnyTerritory, "NOR"},
    {QLocale::NorwegianNynorsk, QLocale::AnyTerritory, "NON"},
    {QLocale::Finnish, QLocale::AnyTerritory, "FIN"},
    {QLocale::Japanese, QLocale::AnyTerritory, "JPN"},
    {QLocale::Korean, QLocale::AnyTerritory, "KOR"},
    {QLocale::Arabic, QLocale::AnyTerritory, "ARA"},
    {QLocale::Hebrew, QLocale::AnyTerritory, "HEB"},
    {QLocale::Ukrainian, QLocale::AnyTerritory, "UKR"},
    {QLocale::Bulgarian, QLocale::AnyTerritory, "BGR"},
    {QLocale::Croatian, QLocale::AnyTerritory, "HRV"},
    {QLocale::Slovenian, QLocale::AnyTerritory, "SLV"},
    {QLocale::Romanian, QLocale::AnyTerritory, "ROM"},
    {QLocale::Estonian, QLocale::AnyTerritory, "ETI"},
    {QLocale::Latvian, QLocale::AnyTerritory, "LVI"},
    {QLocale::Lithuanian, QLocale::AnyTerritory, "LTH"},
    {QLocale::Thai, QLocale::AnyTerritory, "THA"},
    {QLocale::Vietnamese, QLocale::AnyTerritory, "VIT"},
    {QLocale::Indonesian, QLocale::AnyTerritory, "IND"},
    {QLocale::Malay, QLocale::AnyTerritory, "MSL"},
    {QLocale::Catalan, QLocale::AnyTerritory, "CAT"},
    {QLocale::Basque, QLocale::AnyTerritory, "EUQ"},
    {QLocale::Galician, QLocale::AnyTerritory, "GLC"},
    {QLocale::Icelandic, QLocale::AnyTerritory, "ISL"},
    {QLocale::Albanian, QLocale::AnyTerritory, "SQI"},
    {QLocale::Macedonian, QLocale::AnyTerritory, "MKI"},
    {QLocale::Belarusian, QLocale::AnyTerritory, "BEL"},
    {QLocale::Persian, QLocale::AnyTerritory, "FAR"},
    {QLocale::Hindi, QLocale::AnyTerritory, "HIN"},
    {QLocale::Georgian, QLocale::AnyTerritory, "KAT"},
    {QLocale::Armenian, QLocale::AnyTerritory, "HYE"},
    {QLocale::Kazakh, QLocale::AnyTerritory, "KKZ"},
    {QLocale::Afrikaans, QLocale::AnyTerritory, "AFK"},
};
}

QString LocaleLangCode(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    if (language == QLocale::Chinese && locale.territory() == QLocale::AnyTerritory
        && locale.script() == QLocale::TraditionalChineseScript)
        return QStringLiteral("CHT");
    if (language == QLocale::Serbian)
        return locale.script() == QLocale::CyrillicScript ? QStringLiteral("SRB") : QStringLiteral("SRL");

    const TLocaleCode *languageRow = nullptr;
    for (const TLocaleCode &row : LocaleCodes) {
        if (row.Language != language)
            continue;
        if (row.Territory == locale.territory())
            return QString::fromLatin1(row.Code);
        if (row.Territory == QLocale::AnyTerritory)
            languageRow = &row;
    }
    if (languageRow)
        return QString::fromLatin1(languageRow->Code);
    return QLocale::languageToCode(language, QLocale::ISO639Part2).toUpper();
}
