#pragma once
// How a device operation fails: the catalogue key of the message that tells the user, and
// for write-type commands the success code the device returned instead of "1", when a
// reply came back. Operations never show a window; the page maps this to its message.
// A cancelled operation ends the same way, with what it had done by then.

#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

// What a replacing operation had written when it stopped after the station's list was
// cleared: the station now holds exactly these Written of the Total entries.
struct TStationHolds
{
    int Written = 0;
    int Total = 0;
};

// How a front end tells where a safety copy lies and how to put it back: the catalogue keys
// of its texts for cards and for names, "%1" the copy's path.
struct TSafetyCopyWords
{
    const char16_t *Cards;
    const char16_t *Names;
};
inline constexpr TSafetyCopyWords WindowSafetyCopyWords{u"APP_SafetyCopyCards", u"APP_SafetyCopyNames"};

class EOperationFailure : public std::exception
{
public:
    explicit EOperationFailure(QString key, std::optional<quint8> code = std::nullopt)
        : FKey(std::move(key)), FCode(code) {}
    // A failure about named things: the catalogue keys of their captions.
    EOperationFailure(QString key, QStringList namedKeys) : FKey(std::move(key)), FNamedKeys(std::move(namedKeys)) {}
    // A message with values for its placeholders "%1", "%2", ...
    static EOperationFailure WithValues(QString key, QStringList values)
    {
        EOperationFailure failure(std::move(key));
        failure.FValues = std::move(values);
        return failure;
    }

    // A message followed by lines of its own, each naming one thing.
    static EOperationFailure WithLines(QString key, QStringList lines)
    {
        EOperationFailure failure(std::move(key));
        failure.FLines = std::move(lines);
        return failure;
    }

    const char *what() const noexcept override { return "device operation failed"; }

    // Catalogue key, for example "APP_DownloadFail".
    const QString &Key() const { return FKey; }
    // The returned success code byte, when a success reply with another code came back.
    const std::optional<quint8> &Code() const { return FCode; }
    // The catalogue keys of what the message is about (the captions of controls).
    const QStringList &NamedKeys() const { return FNamedKeys; }
    // What fills the text's placeholders.
    const QStringList &Values() const { return FValues; }
    // The lines after the message, in the current language when they were made.
    const QStringList &Lines() const { return FLines; }
    // Set when the operation stopped after clearing the station's list: what it now holds.
    const std::optional<TStationHolds> &Holds() const { return FHolds; }
    // The safety copy of what the station held before its clearing command (full path);
    // empty when none was saved. Of the room table's names, or else of the cards.
    const QString &SafetyCopy() const { return FSafetyCopy; }
    bool SafetyCopyOfNames() const { return FSafetyCopyOfNames; }

    // The failure after a clearing command: key's text says "%1 of %2 written".
    static EOperationFailure AfterClear(QString key, TStationHolds holds, std::optional<quint8> code = std::nullopt)
    {
        EOperationFailure failure(std::move(key),
                                  QStringList{QString::number(holds.Written), QString::number(holds.Total)}, 0);
        failure.FCode = code;
        failure.FHolds = holds;
        return failure;
    }
    // The same failure, naming the safety copy saved before the clearing (none when empty).
    EOperationFailure WithSafetyCopy(QString path, bool names) const
    {
        EOperationFailure failure(*this);
        failure.FSafetyCopy = std::move(path);
        failure.FSafetyCopyOfNames = names;
        return failure;
    }
    // The same failure told by another key's text (the caller's words), with the same values.
    EOperationFailure WithKey(QString key) const
    {
        EOperationFailure failure(*this);
        failure.FKey = std::move(key);
        return failure;
    }

protected:
    EOperationFailure(QString key, QStringList values, int)
        : FKey(std::move(key)), FValues(std::move(values)) {}

private:
    QString FKey;
    std::optional<quint8> FCode;
    QStringList FNamedKeys;
    QStringList FValues;
    QStringList FLines;
    std::optional<TStationHolds> FHolds;
    QString FSafetyCopy;
    bool FSafetyCopyOfNames = false;
};

// The user cancelled the operation; it stopped between two exchanges. The key's text says
// what was done up to then, with the values for its placeholders (after a clearing command:
// EOperationCancelled(EOperationFailure::AfterClear(...))).
class EOperationCancelled : public EOperationFailure
{
public:
    explicit EOperationCancelled(QString key, QStringList values = {})
        : EOperationFailure(std::move(key), std::move(values), 0) {}
    explicit EOperationCancelled(const EOperationFailure &failure) : EOperationFailure(failure) {}
    const char *what() const noexcept override { return "device operation cancelled"; }
};

// Runs operation, which follows the clearing command that the safety copy copy (when not
// empty) was saved for: whatever failure or cancel ends it names the copy.
template <class F>
void NamingSafetyCopy(const QString &copy, bool names, F &&operation)
{
    try {
        operation();
    } catch (const EOperationCancelled &cancelled) {
        throw EOperationCancelled(cancelled.WithSafetyCopy(copy, names));
    } catch (const EOperationFailure &failure) {
        throw failure.WithSafetyCopy(copy, names);
    }
}

// The message for failure in the current language: the catalogue text with its values
// filled in (never read as a format), followed by
// " Code:" and the code as two upper-case hexadecimal digits when there is one, and the
// texts of the named keys on a line of their own, separated by commas, then each of its
// lines; when it names a safety copy, then a line in words' text that names the copy and how
// to put it back.
QString FailureText(const EOperationFailure &failure, const TSafetyCopyWords &words = WindowSafetyCopyWords);

// words' text about the safety copy path (native separators), cards or names.
QString SafetyCopyText(const QString &path, bool names, const TSafetyCopyWords &words = WindowSafetyCopyWords);
