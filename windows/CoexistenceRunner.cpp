#include "CoexistenceRunner.h"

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

// Lives on the user-interface thread and keeps the worker threads until
// their results have been handed over; destroyed, after joining every
// worker, when the application object goes.
class Runner : public QObject {
public:
    ~Runner() override
    {
        for (auto& [id, worker] : workers)
            if (worker.joinable())
                worker.join();
    }

    std::map<std::uint64_t, std::thread> workers;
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

} // namespace

void start(QObject* window, std::function<void()> search, std::function<void()> show)
{
    Runner* r = runner();
    const std::uint64_t id = ++r->lastId;
    QPointer<QObject> receiver(window);
    r->workers.emplace(id, std::thread([r, id, receiver = std::move(receiver), search = std::move(search),
                                        show = std::move(show)]() mutable {
        {
            std::lock_guard<std::mutex> lock(searchMutex);
            search();
        }
        QMetaObject::invokeMethod(
            r,
            [r, id, receiver = std::move(receiver), show = std::move(show)] {
                auto found = r->workers.find(id);
                if (found != r->workers.end()) {
                    found->second.join();   // it has handed over its result and is ending
                    r->workers.erase(found);
                }
                if (receiver)
                    show();
            },
            Qt::QueuedConnection);
    }));
}

int pending()
{
    return instance ? int(instance->workers.size()) : 0;
}

} // namespace CoexistenceRunner
