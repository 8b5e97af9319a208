// The access card file (".acd"): a card list and the two master cards.

#include "device/devicedata.h"
#include "device/devicefileerror.h"
#include "device/xmlelement.h"
#include "device/xmlfilewriter.h"

#include <QFileInfo>

void TDevice_VQL27X::SaveCardList(const TCardList &CardList, const QString &ManagerCard_Add,
                                  const QString &ManagerCard_Del, const QString &FileName)
{
    TXmlFileWriter file(TXmlFileEncoding::Utf16LE);
    QXmlStreamWriter &xml = file.Xml();
    xml.writeStartElement(QStringLiteral("Root"));
    xml.writeStartElement(QStringLiteral("AccessControl"));
    file.WriteText(QStringLiteral("MCard_Add"), ManagerCard_Add);
    file.WriteText(QStringLiteral("MCard_Del"), ManagerCard_Del);
    for (const auto &[cardNo, item] : CardList) {
        const QString where = QStringLiteral("Access ") + cardNo;
        xml.writeEmptyElement(QStringLiteral("Access"));
        file.WriteText(QStringLiteral("CardNo"), item.CardNo, where);
        file.WriteText(QStringLiteral("UserCode"), item.UserCode, where);
        file.WriteText(QStringLiteral("CardOwner"), item.CardOwner, where);
    }
    xml.writeEndElement(); // AccessControl
    xml.writeEndElement(); // Root
    file.SaveTo(FileName);
}

TCardList TDevice_VQL27X::LoadCardList(const QString &FileName, QString &ManagerCard_Add, QString &ManagerCard_Del)
{
    if (!QFileInfo::exists(FileName))
        return {};
    return CardListFromXml(ReadXmlFile(FileName), FileName, ManagerCard_Add, ManagerCard_Del);
}

TCardList TDevice_VQL27X::CardListFromXml(const TXmlElement &root, const QString &FileName,
                                          QString &ManagerCard_Add, QString &ManagerCard_Del)
{
    TCardList cards;
    const TXmlElement *accessControl = root.Child(QStringLiteral("AccessControl"));
    if (root.Name != QStringLiteral("Root") || !accessControl)
        throw EInvalidFile(QStringLiteral("%1 is not an access card file").arg(FileName));

    for (const TXmlElement &access : accessControl->Children) {
        TCardItem item;
        item.CardNo = access.Attribute(QStringLiteral("CardNo")).value_or(QString());
        item.UserCode = access.Attribute(QStringLiteral("UserCode")).value_or(QString());
        item.CardOwner = access.Attribute(QStringLiteral("CardOwner")).value_or(QString());
        QString cardNo = item.CardNo;
        cards.emplace_back(std::move(cardNo), std::move(item));
    }
    ManagerCard_Add = accessControl->Attribute(QStringLiteral("MCard_Add")).value_or(QString());
    ManagerCard_Del = accessControl->Attribute(QStringLiteral("MCard_Del")).value_or(QString());
    return cards;
}
