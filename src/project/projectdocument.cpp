#include "project/projectdocument.h"

#include "device/xmlelement.h"

void TProjectDocument::MarkChanged()
{
    FChanged = true;
    if (FShowing == 0)
        FEditedByHand = true;
}

void TProjectDocument::ForgetEditsByHand()
{
    FEditedByHand = false;
    FRoomTable.ForgetEditsByHand();
}

void TProjectDocument::MarkUnchanged()
{
    FChanged = false;
    FEditedByHand = false;
    FRoomTable.MarkUnchanged();
}

void TProjectDocument::New()
{
    FDevice.Init();
    FRoomTable.ShowNameList(FDevice.NameList);
    MarkUnchanged();
}

void TProjectDocument::Open(const QString &fileName)
{
    // Read as a whole first: a missing file is refused rather than taken as an empty one.
    FDevice.LoadFromXml(ReadXmlFile(fileName), fileName);
    FRoomTable.ShowNameList(FDevice.NameList);
    MarkUnchanged();
}

void TProjectDocument::SaveAs(const QString &fileName)
{
    TNameList names = FRoomTable.NameList();
    FDevice.SetNameList(names);
    FDevice.SaveToFile(fileName);
    MarkUnchanged();
}
