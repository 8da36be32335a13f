#include "CoexistenceRunner.h"

#include "VectorState.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

namespace CoexistenceRunner {

namespace {

// One search at a time: they all write the same shared arrays.
std::mutex searchMutex;

struct Worker {
    std::thread thread;
    StopFlag stop;
    QMetaObject::Connection stopWithWindow;
};

// Lives on the user-interface thread and keeps the workers until their
// results have been handed over; destroyed with the application object,
// after stopping and joining every worker still running.
class Runner : public QObject {
public:
    ~Runner() override
    {
        for (auto& [id, worker] : workers)
            worker.stop->store(true);
        for (auto& [id, worker] : workers)
            if (worker.thread.joinable())
                worker.thread.join();
    }

    std::map<std::uint64_t, Worker> workers;
    std::uint64_t lastId = 0;
};

Runner* instance = nullptr;

void destroyRunner()
{
    delete instance;
    instance = nullptr;
}

Runner* runner()
{
    if (!instance) {
        instance = new Runner;
        qAddPostRoutine(destroyRunner);
    }
    return instance;
}

StopFlag launch(QObject* window, std::function<void(const std::atomic<bool>& stop)> search, std::function<void()> show,
                bool exclusive)
{
    Runner* r = runner();
    const std::uint64_t id = ++r->lastId;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    const QMetaObject::Connection stopWithWindow = QObject::connect(window, &QObject::destroyed, r, [stop] { stop->store(true); });
    QPointer<QObject> receiver(window);
    std::thread thread([r, id, stop, exclusive, receiver = std::move(receiver), search = std::move(search), show = std::move(show)]() mutable {
        cleanVectorState();
        if (exclusive) {
            std::lock_guard<std::mutex> lock(searchMutex);
            if (!stop->load())
                search(*stop);
        } else if (!stop->load()) {
            search(*stop);
        }
        QMetaObject::invokeMethod(
            r,
            [r, id, receiver = std::move(receiver), show = std::move(show)] {
                auto found = r->workers.find(id);
                if (found != r->workers.end()) {
                    found->second.thread.join();   // it has handed over its result and is ending
                    QObject::disconnect(found->second.stopWithWindow);
                    r->workers.erase(found);
                }
                if (receiver)
                    show();
            },
            Qt::QueuedConnection);
    });
    r->workers.emplace(id, Worker{std::move(thread), stop, stopWithWindow});
    return stop;
}

} // namespace

StopFlag start(QObject* window, std::function<void(const std::atomic<bool>& stop)> search, std::function<void()> show)
{
    return launch(window, std::move(search), std::move(show), true);
}

StopFlag startIndependent(QObject* window, std::function<void(const std::atomic<bool>& stop)> work, std::function<void()> show)
{
    return launch(window, std::move(work), std::move(show), false);
}

int pending()
{
    return instance ? int(instance->workers.size()) : 0;
}

} // namespace CoexistenceRunner
