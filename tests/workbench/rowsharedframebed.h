#pragma once
// TFrameTestBed whose data-driven functions may let their rows share one frame: each row
// after the first gets the frame taken back to a new workbench's (TWorkbenchRenewal) and
// everything else anew (folder, program state, scripted user). For the rows that only use
// the frame and its station; building a frame costs more than such a row.

#include "support/workbenchtestbed.h"
#include "workbenchrenewal.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>

#include <memory>

class TRowSharedFrameBed : public TFrameTestBed
{
protected:
    // From init(): with shareAcrossRows, a row of the same function as the last one gets
    // its frame renewed; otherwise everything comes anew, the frame made at frameAt (at
    // once when it is to be shared).
    [[nodiscard]] bool SetUpBed(TStation station, TFrameAt frameAt, bool shareAcrossRows)
    {
        const QByteArray function = QTest::currentTestFunction();
        if (shareAcrossRows && FRenewal && FSharingFunction == function) {
            if (!TWorkbenchTestBed::SetUpBed())
                return false;
            FLeftovers = FRenewal->Renew();
        } else {
            EndSharing();
            if (!TFrameTestBed::SetUpBed(station, shareAcrossRows ? TFrameAt::SetUp : frameAt))
                return false;
            FLeftovers.clear();
            if (shareAcrossRows) {
                FRenewal = std::make_unique<TWorkbenchRenewal>(*FFrame, Sim(), FHost->SimLink);
                FSharingFunction = function;
                FRenewal->Renew();
            }
        }
        FHost->SimLink.SetPlugged(station == TStation::Plugged);
        return true;
    }
    // From cleanup(): a shared frame stays for the next row.
    void TearDownBed()
    {
        if (!FRenewal) {
            TFrameTestBed::TearDownBed();
            return;
        }
        TOperationWorker::Instance().Drain();
        TWorkbenchTestBed::TearDownBed();
    }
    // From cleanupTestCase(): the shared frame goes.
    void EndSharing()
    {
        if (!FRenewal)
            return;
        FRenewal.reset();
        FSharingFunction.clear();
        TFrameTestBed::TearDownBed();
    }

    // The controls of a shared frame that its renewal did not bring back (none, or the row
    // would not start from a new workbench).
    QStringList FLeftovers;

private:
    std::unique_ptr<TWorkbenchRenewal> FRenewal;
    QByteArray FSharingFunction;
};
