#include "shell/uiaction.h"

#include "shell/messagehelpers.h"
#include "shell/silentabort.h"

#include <QString>

bool RunUiAction(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const ESilentAbort &) {
        return false;
    } catch (const std::exception &error) {
        try {
            ShowError(QString::fromLocal8Bit(error.what()));
        } catch (...) {
        }
        return false;
    } catch (...) {
        return false;
    }
}
