/*
 * Runs the station engine on a worker thread started by the constructor and hands each observer
 * callback to the context object's thread as a queued call carrying copies of the reported data.
 * The members are initialised in declaration order, so the thread starts only after the handlers,
 * locks and engine exist; the destructor stops the engine and joins the thread before any member
 * is destroyed.
 */
#include "window/StationRun.h"

#include <QMetaObject>
#include <QObject>

namespace window {

namespace {

// Runs `call` on the context's thread later; dropped if the context is gone by then.
template <typename Call>
void Hand(QObject& context, Call call) {
    // The queued connection makes the call wait for the context's event loop, so no handler ever
    // runs on the engine's thread.
    QMetaObject::invokeMethod(&context, std::move(call), Qt::QueuedConnection);
}

}  // namespace

StationRun::StationRun(veltrix::station::StationOptions options, veltrix::station::SlotLocks locks,
                       QObject& context, StationHandlers handlers)
    : context_(context),
      handlers_(std::move(handlers)),
      locks_(std::move(locks)),
      engine_(std::move(options), *this),
      worker_([this] {
          engine_.Run();
          Hand(context_, handlers_.ended);
      }) {}

StationRun::~StationRun() {
    engine_.Stop();
    worker_.join();
}

void StationRun::Stop() {
    engine_.Stop();
}

std::filesystem::path StationRun::LogPath() const {
    return engine_.LogPath();
}

void StationRun::SlotChanged(const veltrix::station::SlotStatus& status) {
    // The status is captured by value, since the queued call runs after this function has
    // returned.
    Hand(context_, [call = handlers_.slotChanged, status] { call(status); });
}

void StationRun::UnitRecorded(const veltrix::station::UnitRecord& record,
                              const std::error_code& logError) {
    Hand(context_, [call = handlers_.unitRecorded, record, logError] { call(record, logError); });
}

void StationRun::CountsChanged(const veltrix::station::Counts& counts) {
    Hand(context_, [call = handlers_.countsChanged, counts] { call(counts); });
}

}  // namespace window
