#include "device/devicedata.h"

void TDevice_VQL27X::Init()
{
    TDevice_VQL27X defaults;
    defaults.DataChanged = DataChanged;
    defaults.Model = std::move(Model);
    defaults.CardCount = CardCount;
    defaults.HaveAccess = HaveAccess;
    defaults.MCard_Add = std::move(MCard_Add);
    defaults.MCard_Del = std::move(MCard_Del);
    *this = std::move(defaults);
}

void TDevice_VQL27X::SetNameList(TNameList &aList)
{
    if (&aList == &NameList)
        return;
    NameList = std::move(aList);
    aList.clear();
}
