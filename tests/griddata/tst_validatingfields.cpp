/*
 * Exercises the checked integer and text fields, plus float, boolean and time fields, of an
 * in-memory table and checks which assignments they refuse and what they display. Most tests build
 * a fresh table through TOneFieldTable. It adds one field, labels it "Address" so error messages
 * are predictable, creates the data set and appends a row so the field can be written. RefusalOf
 * turns a thrown EDatabaseError into its message, so data-driven rows can compare the expected
 * message and the value left behind. Several tests fix the order of checks: the sign rule before
 * the range, full-input length before character type, and the range both before and after the
 * BeforeAssignValue handler. The last test checks FormatNumber's picture syntax directly, without
 * a table.
 */
#include "griddata/booleanfield.h"
#include "griddata/databaseerror.h"
#include "griddata/floatfield.h"
#include "griddata/memorytable.h"
#include "griddata/checkedintegerfield.h"
#include "griddata/checkedtextfield.h"
#include "griddata/numberformat.h"
#include "griddata/timefield.h"

#include <QTest>

namespace {
// One table with one field under test, opened with a single row being inserted.
template <class F>
struct TOneFieldTable
{
    TMemoryTable Query;
    // Field refers to an object owned by Query. Query is declared first, so it is constructed
    // before this initializer calls AddField on it; swapping the two members would call AddField
    // on an unbuilt table.
    F &Field;

    // Forwards the field's constructor arguments, such as ("RoomAddr", TFieldType) or ("UserCode",
    // 8), through AddField.
    template <class... Args>
    explicit TOneFieldTable(Args &&...args) : Field(Query.AddField<F>(std::forward<Args>(args)...))
    {
        // Every expected message below names the field by this label, as in "Field [Address] ...",
        // not by its field name.
        Field.SetDisplayLabel("Address");
        Query.CreateDataSet();
        // The row stays in insert state, which editReadOnlyAllowsChangesOnlyWhileInserting relies
        // on before it calls Post.
        Query.Append();
    }
};

// The message of the data error an assignment raises; empty when it was accepted.
template <class Assign>
QString RefusalOf(Assign assign)
{
    try {
        assign();
    } catch (const EDatabaseError &e) {
        return e.Message();
    }
    return {};
}
} // namespace

// Each private slot is a test; a slot with a _data twin runs once per row added there, reading the
// row's columns with QFETCH.
class TestValidatingFields : public QObject
{
    Q_OBJECT
private slots:
    void integerRange_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("minValue");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("accepted");
        // Field types travel through the data table as int and are cast back to TFieldType when
        // the field is built.
        const int integer = int(TFieldType::ftInteger);
        const int smallint = int(TFieldType::ftSmallint);
        const int word = int(TFieldType::ftWord);
        QTest::newRow("below 1..128") << integer << 1 << 128 << qint64(0) << false;
        QTest::newRow("lowest of 1..128") << integer << 1 << 128 << qint64(1) << true;
        QTest::newRow("highest of 1..128") << integer << 1 << 128 << qint64(128) << true;
        QTest::newRow("above 1..128") << integer << 1 << 128 << qint64(129) << false;
        // With minimum and maximum both 0 no range is checked, so the lowest 32-bit value passes,
        // while 2147483648 in the next row fails on the type's own bounds.
        QTest::newRow("no limits set") << integer << 0 << 0 << qint64(-2147483647 - 1) << true;
        QTest::newRow("beyond 32 bits") << integer << 0 << 0 << qint64(2147483648) << false;
        QTest::newRow("small integer top") << smallint << 0 << 0 << qint64(32767) << true;
        QTest::newRow("above small integer") << smallint << 0 << 0 << qint64(32768) << false;
        // A maximum above the type's bounds does not widen them: 40000 still fails for a small
        // integer.
        QTest::newRow("maximum beyond small integer") << smallint << 0 << 100000 << qint64(40000) << false;
        QTest::newRow("word below zero") << word << 0 << 0 << qint64(-1) << false;
        QTest::newRow("word top") << word << 0 << 0 << qint64(65535) << true;
        // A nonzero minimum alone still enforces the maximum of 0, so the range becomes -10..0 and
        // 1 is refused.
        QTest::newRow("only a minimum: maximum 0 applies") << integer << -10 << 0 << qint64(1) << false;
    }
    void integerRange()
    {
        QFETCH(int, type);
        QFETCH(int, minValue);
        QFETCH(int, maxValue);
        QFETCH(qint64, value);
        QFETCH(bool, accepted);
        TOneFieldTable<TCheckedIntegerField> table("RoomAddr", TFieldType(type));
        // 5 is stored before the limits are set, so setup does not throw even for the -10..0 row,
        // and a refused assignment can be shown to leave 5 in place.
        table.Field.SetAsInteger(5);
        table.Field.SetMinValue(minValue);
        table.Field.SetMaxValue(maxValue);
        const QVariant before = table.Field.Value();

        const QString refusal = RefusalOf([&] { table.Field.SetValue(value); });
        QCOMPARE(refusal, accepted ? QString() : QString("Field [Address] illegal range of input"));
        // An accepted qint64 is compared as int, the variant type the field stores.
        QCOMPARE(table.Field.Value(), accepted ? QVariant(int(value)) : before);
        // Text goes through the same checks.
        QCOMPARE(RefusalOf([&] { table.Field.SetAsString(QString::number(value)); }), refusal);
    }

    void signRules_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("GE refuses -1") << int(TZeroType::gtGE) << -1 << "Field [Address] can't less than zero";
        QTest::newRow("GE takes 0") << int(TZeroType::gtGE) << 0 << "";
        QTest::newRow("GT refuses 0") << int(TZeroType::gtGT) << 0 << "Field [Address] must large than zero";
        QTest::newRow("GT takes 1") << int(TZeroType::gtGT) << 1 << "";
        QTest::newRow("LE refuses 1") << int(TZeroType::gtLE) << 1 << "Field [Address] can't large than zero";
        QTest::newRow("LE takes 0") << int(TZeroType::gtLE) << 0 << "";
        QTest::newRow("LT refuses 0") << int(TZeroType::gtLT) << 0 << "Field [Address] must less than zero";
        QTest::newRow("LT takes -1") << int(TZeroType::gtLT) << -1 << "";
        QTest::newRow("NE refuses 0") << int(TZeroType::gtNE) << 0 << "Field [Address] can't equal to zero";
        QTest::newRow("NE takes -5") << int(TZeroType::gtNE) << -5 << "";
        QTest::newRow("EQ refuses 3") << int(TZeroType::gtEQ) << 3 << "Field [Address] must be zero";
        QTest::newRow("EQ takes 0") << int(TZeroType::gtEQ) << 0 << "";
        QTest::newRow("None takes -5") << int(TZeroType::gtNone) << -5 << "";
    }
    void signRules()
    {
        QFETCH(int, rule);
        QFETCH(int, value);
        QFETCH(QString, message);
        TOneFieldTable<TCheckedIntegerField> table("RoomAddr");
        table.Field.SetGEZero(TZeroType(rule));
        // The new row's field starts null, so a refused value leaves it null and an accepted one,
        // even 0, makes it non-null.
        QCOMPARE(RefusalOf([&] { table.Field.SetAsInteger(value); }), message);
        QCOMPARE(table.Field.IsNull(), !message.isEmpty());
    }

    void signRuleComesBeforeRange()
    {
        TOneFieldTable<TCheckedIntegerField> table("RoomAddr");
        table.Field.SetGEZero(TZeroType::gtGT);
        table.Field.SetMinValue(1);
        table.Field.SetMaxValue(128);
        // -3 breaks both the sign rule and 1..128; getting the sign message shows that rule is
        // checked first.
        QCOMPARE(RefusalOf([&] { table.Field.SetAsInteger(-3); }), QString("Field [Address] must large than zero"));
    }

    void integerText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("digits") << "42" << QVariant(42) << "";
        QTest::newRow("sign and blanks") << " -7 " << QVariant(-7) << "";
        // Empty text clears to null without error, while blank-only text in the last row is
        // refused as a bad number.
        QTest::newRow("empty clears") << "" << QVariant() << "";
        QTest::newRow("letter") << "1a" << QVariant(5) << "Wrong format digits!";
        QTest::newRow("fraction") << "1.5" << QVariant(5) << "Wrong format digits!";
        QTest::newRow("blanks only") << "  " << QVariant(5) << "Wrong format digits!";
    }
    void integerText()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, stored);
        QFETCH(QString, message);
        TOneFieldTable<TCheckedIntegerField> table("RoomAddr");
        // A refused text must leave this 5 untouched, which the stored column expects.
        table.Field.SetAsInteger(5);
        QCOMPARE(RefusalOf([&] { table.Field.SetAsString(text); }), message);
        QCOMPARE(table.Field.Value(), stored);
    }

    void integerDisplay_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("zeroHide");
        QTest::addColumn<bool>("canVisible");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("display");
        QTest::newRow("zero hidden") << QVariant(0) << true << true << "" << "" << "";
        QTest::newRow("zero shown") << QVariant(0) << false << true << "" << "0" << "0";
        QTest::newRow("null") << QVariant() << false << true << "" << "" << "";
        QTest::newRow("plain") << QVariant(17) << true << true << "" << "17" << "17";
        // A display format changes only DisplayText; AsString stays the plain "7".
        QTest::newRow("formatted") << QVariant(7) << true << true << "000" << "7" << "007";
        // With CanVisible off, DisplayText is a mask of eight asterisks for 17 and for null alike,
        // while AsString still gives the value.
        QTest::newRow("masked") << QVariant(17) << true << false << "" << "17" << "********";
        QTest::newRow("masked null") << QVariant() << true << false << "" << "" << "********";
    }
    void integerDisplay()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, zeroHide);
        QFETCH(bool, canVisible);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(QString, display);
        TOneFieldTable<TCheckedIntegerField> table("RouterID");
        table.Field.SetZeroHide(zeroHide);
        table.Field.SetCanVisible(canVisible);
        table.Field.SetDisplayFormat(format);
        table.Field.SetValue(value);
        QCOMPARE(table.Field.AsString(), text);
        QCOMPARE(table.Field.DisplayText(), display);
    }

    void beforeAssignValueMayChangeOrRefuse()
    {
        TOneFieldTable<TCheckedIntegerField> table("RoomAddr");
        QVariant seen = "not called";
        table.Field.SetBeforeAssignValue([&](TField &, QVariant &value) {
            seen = value;
            if (value.isValid() && value.toLongLong() == 13)
                throw EDatabaseError("13 is taken");
            if (!value.isValid())
                value = 1; // an empty address becomes the first one
            else
                value = value.toLongLong() * 2;
        });
        table.Field.SetAsInteger(21);
        // The handler receives an integer assignment as a qint64 variant and an empty string as an
        // invalid variant.
        QCOMPARE(seen, QVariant(qint64(21)));
        QCOMPARE(table.Field.AsInteger(), 42);
        table.Field.SetAsString("");
        QVERIFY(!seen.isValid());
        QCOMPARE(table.Field.AsInteger(), 1);
        // An EDatabaseError thrown by the handler refuses the assignment and keeps the 1 set
        // before.
        QCOMPARE(RefusalOf([&] { table.Field.SetAsInteger(13); }), QString("13 is taken"));
        QCOMPARE(table.Field.AsInteger(), 1);

        // What the handler hands back is still held to the range.
        table.Field.SetMaxValue(50);
        // The handler doubles 30 to 60, which breaks the new maximum of 50, so the range is
        // checked again on the handler's result.
        QCOMPARE(RefusalOf([&] { table.Field.SetAsInteger(30); }), QString("Field [Address] illegal range of input"));
        QCOMPARE(table.Field.AsInteger(), 1);

        // Not called when an earlier check fails.
        seen = "not called";
        // 51 fails the range before the handler runs, so seen keeps its marker.
        QVERIFY(!RefusalOf([&] { table.Field.SetAsInteger(51); }).isEmpty());
        QCOMPARE(seen, QVariant("not called"));
    }

    void editReadOnlyAllowsChangesOnlyWhileInserting()
    {
        TOneFieldTable<TCheckedTextField> table("UserCode", 8);
        table.Field.SetEditReadOnly(true);
        // While the appended row is being inserted, the field can still be set despite
        // EditReadOnly.
        QVERIFY(table.Field.CanModify());
        table.Field.SetAsString("0101");
        table.Query.Post();
        QVERIFY(!table.Field.CanModify());
        table.Query.Edit();
        QVERIFY(!table.Field.CanModify());
        // After Post and Edit the refusal uses the quoted-label message form, unlike the
        // validation messages, and the posted text stays.
        QCOMPARE(RefusalOf([&] { table.Field.SetAsString("0202"); }), QString("Field 'Address' cannot be modified"));
        QCOMPARE(table.Field.AsString(), QString("0101"));
        // CanModifyRow(true) stays true under EditReadOnly alone, but ReadOnly turns it false.
        QVERIFY(table.Field.CanModifyRow(true));

        table.Field.SetEditReadOnly(false);
        table.Field.SetReadOnly(true);
        QVERIFY(!table.Field.CanModifyRow(true));
    }

    void stringChecks_data()
    {
        QTest::addColumn<bool>("fullInput");
        QTest::addColumn<int>("charType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("message");
        const int none = int(TFieldCharType::ctNone);
        const int digital = int(TFieldCharType::ctDigital);
        const int alpha = int(TFieldCharType::ctAlpha);
        const int both = int(TFieldCharType::ctDigitalAndAlpha);
        const QVariant old("OLD");
        const QString shortInput = "Field [Address] Insufficient digits or chars";
        const QString illegal = "Field [Address] Illegal char included";
        // With FullInput the text must have exactly the field size of 8 characters; empty text is
        // still let through as null.
        QTest::newRow("full input of 7") << true << none << "1234567" << old << shortInput;
        QTest::newRow("full input of 9") << true << none << "123456789" << old << shortInput;
        QTest::newRow("full input of 8") << true << none << "12345678" << QVariant("12345678") << "";
        QTest::newRow("full input empty") << true << none << "" << QVariant() << "";
        // Trailing blanks are dropped before the length is counted, so "1234567 " has 7 characters
        // and is refused.
        QTest::newRow("full input, trailing blanks dropped")
            << true << none << "1234567 " << old << shortInput;
        QTest::newRow("blanks only give null") << false << none << "   " << QVariant() << "";
        // Only trailing blanks are dropped; the leading blank is kept.
        QTest::newRow("trailing blanks dropped") << false << none << " AB  " << QVariant(" AB") << "";
        QTest::newRow("digital with minus") << false << digital << "-123" << old << illegal;
        QTest::newRow("digital") << false << digital << "0123" << QVariant("0123") << "";
        QTest::newRow("alpha with digit") << false << alpha << "AB1" << old << illegal;
        // ctAlpha accepts '-' and '_' besides letters; ctDigitalAndAlpha accepts letters, digits,
        // '-' and '_' but not a blank.
        QTest::newRow("alpha with joiners") << false << alpha << "a-b_C" << QVariant("a-b_C") << "";
        QTest::newRow("digital and alpha with blank") << false << both << "A 1" << old << illegal;
        QTest::newRow("digital and alpha") << false << both << "A-1_z" << QVariant("A-1_z") << "";
        QTest::newRow("any character") << false << none << "Zoë #1" << QVariant("Zoë #1") << "";
        // "-1" breaks both checks; getting the length message shows FullInput is checked first.
        QTest::newRow("full input before char type") << true << digital << "-1" << old << shortInput;
    }
    void stringChecks()
    {
        QFETCH(bool, fullInput);
        QFETCH(int, charType);
        QFETCH(QString, text);
        QFETCH(QVariant, stored);
        QFETCH(QString, message);
        TOneFieldTable<TCheckedTextField> table("UserCode", 8);
        // "OLD" is stored before the checks are turned on, since its 3 characters would fail
        // FullInput. It is also what a refused text leaves behind.
        table.Field.SetAsString("OLD");
        table.Field.SetFullInput(fullInput);
        table.Field.SetCharType(TFieldCharType(charType));
        QCOMPARE(RefusalOf([&] { table.Field.SetAsString(text); }), message);
        QCOMPARE(table.Field.Value(), stored);
    }

    void stringBeforeAssignValue()
    {
        TOneFieldTable<TCheckedTextField> table("UserName", 20);
        table.Field.SetBeforeAssignValue([](TField &, QVariant &value) { value = value.toString().toUpper(); });
        table.Field.SetAsString("smith  ");
        // The handler's uppercased text loses its trailing blanks. In the next case blanks
        // returned by the handler still become null, so the trimming applies to the handler's
        // result.
        QCOMPARE(table.Field.AsString(), QString("SMITH"));
        table.Field.SetBeforeAssignValue([](TField &, QVariant &value) { value = QString("   "); });
        table.Field.SetAsString("jones");
        QVERIFY(table.Field.IsNull());
    }

    void stringDisplay_data()
    {
        QTest::addColumn<QStringList>("displayValues");
        QTest::addColumn<bool>("multiValue");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("display");
        // Each entry maps a stored code to its display text in the form code=text.
        const QStringList yesNo{"1=Yes", "2=No"};
        QTest::newRow("no translation") << QStringList() << false << "1,2" << "1,2";
        QTest::newRow("one code") << yesNo << false << "2" << "No";
        QTest::newRow("unlisted code") << yesNo << false << "3" << "";
        QTest::newRow("codes joined") << yesNo << true << "1,2" << "Yes,No";
        // Codes are trimmed before lookup, so "1 " still finds Yes, while AsString keeps the
        // blank.
        QTest::newRow("codes with blanks") << yesNo << true << "1 ,2" << "Yes,No";
        // An unlisted code shows as empty text, and a comma is added before a piece only once
        // something precedes it: "3,2" gives "No", but "1,3,2" gives "Yes,,No".
        QTest::newRow("unlisted first code adds no comma") << yesNo << true << "3,2" << "No";
        QTest::newRow("unlisted later code keeps its comma") << yesNo << true << "1,3,2" << "Yes,,No";
        QTest::newRow("null") << yesNo << true << "" << "";
    }
    void stringDisplay()
    {
        QFETCH(QStringList, displayValues);
        QFETCH(bool, multiValue);
        QFETCH(QString, stored);
        QFETCH(QString, display);
        TOneFieldTable<TCheckedTextField> table("Days", 20);
        table.Field.SetDisplayValues(displayValues);
        table.Field.SetMultiValue(multiValue);
        table.Field.SetAsString(stored);
        QCOMPARE(table.Field.DisplayText(), display);
        // Empty stored text becomes null, so AsString is QString() for the null row.
        QCOMPARE(table.Field.AsString(), stored.trimmed().isEmpty() ? QString() : stored);
    }

    void stringMask()
    {
        TOneFieldTable<TCheckedTextField> table("Pin", 6);
        table.Field.SetCanVisible(false);
        // The text mask has one asterisk per character of the field size, 6 here, even while the
        // field is null.
        QCOMPARE(table.Field.DisplayText(), QString("******"));
        table.Field.SetAsString("1234");
        QCOMPARE(table.Field.DisplayText(), QString("******"));
        QCOMPARE(table.Field.AsString(), QString("1234"));
    }

    void defaultValueGoesThroughTheChecks()
    {
        TMemoryTable query;
        auto &code = query.AddField<TCheckedTextField>("UserCode", 2);
        auto &addr = query.AddField<TCheckedIntegerField>("RoomAddr");
        code.SetDefaultExpression("00");
        addr.SetDefaultExpression("0");
        addr.SetGEZero(TZeroType::gtGT);
        addr.SetDisplayLabel("Address");
        query.CreateDataSet();
        // Append assigns the default values through the same checks. The refused 0 aborts the
        // Append and leaves the table browsing.
        QCOMPARE(RefusalOf([&] { query.Append(); }), QString("Field [Address] must large than zero"));
        QCOMPARE(query.State(), TDataSetState::dsBrowse);
        addr.SetDefaultExpression("");
        query.Append();
        // "00" fits the 2-character field and is stored unchanged.
        QCOMPARE(code.AsString(), QString("00"));
    }

    void plainFieldConversions()
    {
        TMemoryTable query;
        auto &voltage = query.AddField<TFloatField>("WorkVoltage");
        auto &selected = query.AddField<TBooleanField>("Selected");
        auto &time = query.AddField<TTimeField>("TraceTime");
        query.CreateDataSet();
        query.Append();
        voltage.SetAsString("12.50");
        // Float text is parsed and rendered again, which drops the trailing zero.
        QCOMPARE(voltage.AsString(), QString("12.5"));
        voltage.SetAsFloat(13);
        QCOMPARE(voltage.DisplayText(), QString("13"));
        // The comma and the unit make the text unparsable; the throw leaves 13 in place, as the
        // next line checks.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, voltage.SetAsString("12,5V"));
        QCOMPARE(voltage.AsFloat(), 13.0);
        selected.SetAsString("true");
        QCOMPARE(selected.AsString(), QString("True"));
        QVERIFY(selected.AsBoolean());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, selected.SetAsString("maybe"));
        // Only the time of day of the QDateTime is kept.
        time.SetValue(QDateTime(QDate(2024, 1, 2), QTime(9, 5, 7)));
        QCOMPARE(time.AsString(), QString("09:05:07"));
        QCOMPARE(time.AsTime(), QTime(9, 5, 7));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, time.SetAsString("25:00"));
        // Reading a float field as a time throws rather than converting.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, voltage.AsTime());
        query.Post();
        // The failed conversions do not block posting; the row is stored as one record.
        QCOMPARE(query.RecordCount(), 1);
    }

    void numberPictures_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("leading zeros") << "000" << 7.0 << "007";
        QTest::newRow("more digits than zeros") << "00" << 1234.0 << "1234";
        QTest::newRow("thousands") << "#,##0" << 1234567.0 << "1,234,567";
        // '#' is an optional digit, so 0 with no forced digit prints nothing.
        QTest::newRow("optional digit of zero") << "#" << 0.0 << "";
        QTest::newRow("decimals") << "0.00" << 5.0 << "5.00";
        QTest::newRow("optional decimals") << "0.##" << 5.5 << "5.5";
        // Double and single quotes both mark literal text, which keeps its blanks.
        QTest::newRow("literal text") << "\"No. \"0 'V'" << 5.0 << "No. 5 V";
        QTest::newRow("negative") << "0" << -5.0 << "-5";
        // A second section after ';' is used for negatives and replaces the minus sign; the next
        // row shows a third section used for zero.
        QTest::newRow("negative section") << "0;(0)" << -5.0 << "(5)";
        QTest::newRow("zero section") << "0;-0;'none'" << 0.0 << "none";
        // A semicolon inside quotes is literal text, not a section separator.
        QTest::newRow("quoted semicolon") << "0' ;x'" << 3.0 << "3 ;x";
    }
    void numberPictures()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatNumber(format, value), text);
    }
};

QTEST_GUILESS_MAIN(TestValidatingFields)
#include "tst_validatingfields.moc"
