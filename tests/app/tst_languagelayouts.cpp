// Every shipped language, loaded through the language menu, on every window: each text is
// whole inside its control and each control inside its window.
//
// The rule: a label, button or check box is at least as large as its size hint (a wrapping
// label as high as its text needs at its width); a group box is wide enough for its title;
// a tab bar needs no scroll buttons; a combo box's edit field holds its widest item; a grid
// column is at least as wide as its title as the grid opens (nobody should have to drag a
// column to read its title; the columns together may run past the view, which scrolls); the
// bus map's tiles hold every word they may show; a menu bar fits the window and no menu is
// wider than the window; a status-bar panel shows its text without an ellipsis; every
// visible control lies inside its window; a dialog is no larger in any language than in
// English. Pages are walked through every tab of every tab widget, found by type, so a page
// added later is checked without touching this test. Controls that show only at times (the
// range flags of the spin editors, the banners of values not read) are checked shown.

#include "app/commsettingform.h"
#include "app/linkstatusbar.h"
#include "app/splashform.h"
#include "app/viewlogform.h"
#include "device/devicedata.h"
#include "dialogs/accesscardinputform.h"
#include "dialogs/cardviewform.h"
#include "dialogs/mcardsettingform.h"
#include "forms/mainformdesign.h"
#include "forms/rangespinbox.h"
#include "forms/statusimagepanel.h"
#include "frame/workbenchframe.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "support/mainwindowtestbed.h"
#include "workbench/pages/advanced/advparampage.h"
#include "workbench/pages/debug/busmapwidget.h"
#include "workbench/pages/param/parampage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

QString Describe(const QWidget *widget)
{
    return QStringLiteral("%1 (%2)").arg(widget->objectName(), QLatin1String(widget->metaObject()->className()));
}

// Collects every text that does not fit, so one run names them all.
class TFitChecker
{
public:
    QStringList Faults;

    // Every visible control of root; where: the language and page, for the message.
    void CheckControls(QWidget *root, const QString &where)
    {
        QWidget *window = root->window();
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        widgets.prepend(root);
        for (QWidget *widget : widgets) {
            if (!widget->isVisible())
                continue;
            CheckText(widget, where);
            if (widget != window && !window->rect().contains(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())))
                Fault(where, widget, QStringLiteral("lies outside its window"));
        }
    }

    // Checks root's controls on every tab of every tab widget below it (depth first).
    void CheckAllTabs(QWidget *root, const QString &where)
    {
        const QList<QTabWidget *> tabWidgets = root->findChildren<QTabWidget *>();
        for (QTabWidget *tabs : tabWidgets) {
            if (NearestTabPage(tabs, root) != nullptr)
                continue; // reached through the tab widget that holds it
            WalkTabs(tabs, where);
        }
    }

    // The status bar's language-dependent panels, with the texts they show in the current
    // language (a panel takes a new text at its next change of state).
    void CheckStatusPanels(TMainForm &form, const QString &where)
    {
        const std::pair<int, QStringView> panels[] = {{TMainFormDesign::ComPanel, u"APP_Com"},
                                                      {TMainFormDesign::DevicePanel, u"APP_Device"}};
        for (const auto &[index, key] : panels) {
            TStatusImagePanel *panel = form.StatusPanel(index);
            panel->SetText(Text(key));
            if (!panel->TextFits())
                Fault(where, panel, QStringLiteral("cuts its text"), panel->Text());
        }
        // The port panel grows with its text, up to a limit every failure stays within.
        TStatusImagePanel *port = form.StatusPanel(TMainFormDesign::ComPanel);
        for (QStringView reason : {u"APP_StatusPortNotPresent", u"APP_StatusPortBusy", u"APP_StatusPortNoPermission",
                                   u"APP_StatusPortCannotOpen"}) {
            const QString text = FillPlaceholders(Text(u"APP_StatusPortFailed"), {QStringLiteral("12"), Text(reason)});
            if (port->WidthFor(text) > TLinkStatusBar::PortPanelMaxWidth)
                Fault(where, port, QStringLiteral("cuts its text"), text);
        }
    }

    void CheckMenus(QMainWindow &form, const QString &where)
    {
        if (form.menuBar()->sizeHint().width() > form.width())
            Fault(where, form.menuBar(), QStringLiteral("menu bar wider than the window"));
        for (QMenu *menu : form.findChildren<QMenu *>()) {
            menu->ensurePolished();
            if (menu->sizeHint().width() > form.width())
                Fault(where, menu, QStringLiteral("menu wider than the window"));
        }
    }

    // With VQL_LAYOUT_SHOTS naming a folder, each checked page is saved there as a PNG
    // (for looking at the layouts by eye).
    static void SaveShot(QWidget *window, const QString &where)
    {
        const QString folder = qEnvironmentVariable("VQL_LAYOUT_SHOTS");
        if (folder.isEmpty())
            return;
        QString name = where;
        name.replace(QRegularExpression(QStringLiteral("[\\s/:]+")), QStringLiteral("_"));
        const bool updates = window->updatesEnabled();
        window->setUpdatesEnabled(true);
        window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
        window->setUpdatesEnabled(updates);
    }

private:
    void Fault(const QString &where, const QWidget *widget, const QString &what, const QString &text = {})
    {
        Faults.append(QStringLiteral("%1: %2 %3%4").arg(where, Describe(widget), what,
                                                         text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text)));
    }

    // The tab page of a tab widget between widget and root, if any (a tab page's parent is
    // the tab widget's stack).
    static QWidget *NearestTabPage(QWidget *widget, QWidget *root)
    {
        for (QWidget *parent = widget->parentWidget(); parent && parent != root; parent = parent->parentWidget()) {
            QWidget *stack = parent->parentWidget();
            auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
            if (tabs && tabs->indexOf(parent) >= 0)
                return parent;
        }
        return nullptr;
    }

    void WalkTabs(QTabWidget *tabs, const QString &where)
    {
        const int current = tabs->currentIndex();
        if (tabs->tabBar()->sizeHint().width() > tabs->width())
            Fault(where, tabs, QStringLiteral("tab captions need more than its width"));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            const QString pageWhere = where + QStringLiteral(" / ") + tabs->tabText(i);
            QWidget *page = tabs->widget(i);
            CheckControls(page, pageWhere);
            SaveShot(tabs->window(), pageWhere);
            for (QTabWidget *inner : page->findChildren<QTabWidget *>())
                if (NearestTabPage(inner, page) == nullptr)
                    WalkTabs(inner, pageWhere);
        }
        tabs->setCurrentIndex(current);
        QCoreApplication::processEvents();
    }

    void CheckText(QWidget *widget, const QString &where)
    {
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->text().isEmpty())
                return;
            if (label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                                  : label->width() < label->sizeHint().width() || label->height() < label->sizeHint().height())
                Fault(where, label, QStringLiteral("cuts its text"), label->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (button->text().isEmpty() || widget->parentWidget()->inherits("QTabBar"))
                return;
            const QSize hint = button->sizeHint();
            if (button->width() < hint.width() || button->height() < hint.height())
                Fault(where, button, QStringLiteral("cuts its caption"), button->text());
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            CheckGroupTitle(group, where);
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            CheckComboItems(combo, where);
        } else if (auto *map = qobject_cast<TBusMapWidget *>(widget)) {
            if (!map->TextsFit())
                Fault(where, map, QStringLiteral("cuts a tile's words"));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            if (auto *table = qobject_cast<QTableView *>(view))
                CheckHeader(table->horizontalHeader(), where);
        }
    }

    // The width QGroupBox asks for its title (as its minimum size hint computes it).
    void CheckGroupTitle(QGroupBox *group, const QString &where)
    {
        if (group->title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QFontMetrics metrics = group->fontMetrics();
        const QSize text(metrics.horizontalAdvance(group->title()) + metrics.horizontalAdvance(u' '), metrics.height());
        if (group->style()->sizeFromContents(QStyle::CT_GroupBox, &option, text, group).width() > group->width())
            Fault(where, group, QStringLiteral("cuts its title"), group->title());
    }

    void CheckComboItems(QComboBox *combo, const QString &where)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const int room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        for (int i = 0; i < combo->count(); ++i)
            if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > room)
                Fault(where, combo, QStringLiteral("cuts item"), combo->itemText(i));
    }

    void CheckHeader(QHeaderView *header, const QString &where)
    {
        if (!header->model() || header->isHidden())
            return;
        for (int logical = 0; logical < header->count(); ++logical)
            if (!header->isSectionHidden(logical) && header->sectionSize(logical) < header->sectionSizeHint(logical))
                Fault(where, header, QStringLiteral("cuts column title"),
                      header->model()->headerData(logical, Qt::Horizontal).toString());
    }
};

// The dialogs in the order of dialogsFitTheirSize's switch.
constexpr const char *DialogNames[] = {"settings",  "log viewer",             "splash",      "card input",
                                       "card view", "card view, delete mode", "master cards",
                                       "settings, longest port state"};

// The longest explanation the settings dialog gives, in the current language.
QString LongestPortState(int comPortNum)
{
    return FillPlaceholders(Text(u"APP_PortState"),
                            {QString::number(comPortNum), QStringLiteral("ports/COM12 \u2192 /dev/ttyUSB0"),
                             Text(u"APP_PortNoPermission")});
}

} // namespace

class TestLanguageLayouts : public TMainWindowTestBed
{
    Q_OBJECT

    QHash<int, QSize> FEnglishSizes;

    void SwitchTo(const char *menuName)
    {
        QAction *item = FForm->findChild<QAction *>(QStringLiteral("MM_Setting_Language_%1").arg(QLatin1String(menuName)));
        QVERIFY(item);
        QVERIFY2(item->isVisible(), menuName);
        // Switched to once: the dialogs of a language are checked one after the other.
        if (item->isChecked())
            return;
        item->trigger();
        QVERIFY(item->isChecked());
        QCoreApplication::processEvents();
    }

    // The widest number each range spin editor takes flags it; both parameter pages say
    // their values were not read.
    void ShowEveryFlag()
    {
        for (TRangeSpinBox *spin : FForm->findChildren<TRangeSpinBox *>())
            spin->setValue(spin->maximum());
        for (TRangeDoubleSpinBox *spin : FForm->findChildren<TRangeDoubleSpinBox *>())
            spin->setValue(spin->maximum());
        FForm->findChild<TParamPage *>()->SetValuesNotRead(true);
        FForm->findChild<TAdvParamPage *>()->SetValuesNotRead(true);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(SetUpWindow(TWindowAt::Exposed, {}, TLanguageFiles::Shipped));
        // Sizes and places are checked, not pixels: the pages and dialogs are laid out but
        // not painted (a shot paints what it saves).
        FForm->setUpdatesEnabled(false);
    }

    void cleanupTestCase() { TearDownWindow(); }

    void everyLanguageIsShipped()
    {
        for (const TLanguageMenuItem &item : LanguageMenuItems)
            QVERIFY2(QFile::exists(FFolder.FilePath(QStringLiteral("Language.%1").arg(QLatin1String(item.Code)))), item.Code);
    }

    void workbenchFitsTheMainWindow_data()
    {
        QTest::addColumn<int>("language");
        for (std::size_t i = 0; i < LanguageMenuItems.size(); ++i)
            QTest::newRow(LanguageMenuItems[i].Name) << int(i);
    }
    void workbenchFitsTheMainWindow()
    {
        QFETCH(int, language);
        const TLanguageMenuItem &item = LanguageMenuItems[std::size_t(language)];
        SwitchTo(item.Name);
        QCOMPARE(FForm->centralWidget()->width(), TMainFormDesign::ClientWidth);
        ShowEveryFlag();

        TFitChecker checker;
        const QString where = QLatin1String(item.Code);
        checker.CheckMenus(*FForm, where);
        checker.CheckStatusPanels(*FForm, where);
        checker.CheckControls(FForm.get(), where);
        checker.CheckAllTabs(FForm->WorkbenchFrame(), where);
        QVERIFY2(checker.Faults.isEmpty(), qPrintable(checker.Faults.join(u'\n')));
    }

    void dialogsFitTheirSize_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("dialog");
        for (std::size_t i = 0; i < LanguageMenuItems.size(); ++i)
            for (int d = 0; d < int(std::size(DialogNames)); ++d)
                QTest::addRow("%s, %s", LanguageMenuItems[i].Name, DialogNames[d]) << int(i) << d;
    }
    void dialogsFitTheirSize()
    {
        QFETCH(int, language);
        QFETCH(int, dialog);
        const TLanguageMenuItem &item = LanguageMenuItems[std::size_t(language)];
        SwitchTo(item.Name);

        const TDevice_VQL27X device;
        std::unique_ptr<QWidget> window;
        switch (dialog) {
        case 0: window = std::make_unique<TCommSettingForm>(); break;
        case 1: {
            // Rows of every kind, so that the translated words show in the table too.
            auto log = std::make_unique<TViewLogForm>();
            log->SetLogEntries({{"812:   0237303130CA03", TBusLogDirection::Sent},
                                {"830:   0A", TBusLogDirection::Sent},
                                {"840:   0B", TBusLogDirection::Received},
                                {"850:   02B0", TBusLogDirection::Received}});
            window = std::move(log);
            break;
        }
        case 2: window = std::make_unique<TSplashForm>(); break;
        case 3: window = std::make_unique<TAccessCardInputForm>(*FLink, device); break;
        case 4: window = std::make_unique<TCardViewForm>(*FLink); break;
        case 5: {
            auto cardView = std::make_unique<TCardViewForm>(*FLink);
            cardView->SetDeleted(true);
            window = std::move(cardView);
            break;
        }
        case 6: window = std::make_unique<TMCardSettingForm>(*FLink); break;
        case 7: window = std::make_unique<TCommSettingForm>(nullptr, LongestPortState); break;
        }
        window->setUpdatesEnabled(false);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The size the dialog has in English; no translation makes it grow.
        const QSize specified = FEnglishSizes.value(dialog, window->size());
        if (language == 0)
            FEnglishSizes.insert(dialog, window->size());
        QCOMPARE(window->size(), specified);

        TFitChecker checker;
        const QString where = QStringLiteral("%1 %2").arg(QLatin1String(item.Code), window->objectName());
        checker.CheckControls(window.get(), where);
        TFitChecker::SaveShot(window.get(), where);
        QVERIFY2(checker.Faults.isEmpty(), qPrintable(checker.Faults.join(u'\n')));
    }
};

QTEST_MAIN(TestLanguageLayouts)
#include "tst_languagelayouts.moc"
