/*
 * Hands out custom resources as raw bytes from a cache that fills on demand and is guarded by a
 * mutex.
 */
#include "resources/CustomResources.h"

#include <QByteArray>
#include <QResource>
#include <map>
#include <mutex>
#include <utility>

static void initCustom() {
    Q_INIT_RESOURCE(custom);
}

const char* LoadCustomResource(unsigned id, unsigned type, std::size_t& size) {
    static std::once_flag once;
    std::call_once(once, initCustom);
    // Loaded once each and kept, so the pointer handed out stays valid.
    static std::mutex lock;
    static std::map<std::pair<unsigned, unsigned>, QByteArray> loaded;
    const std::lock_guard<std::mutex> guard(lock);
    auto it = loaded.find({type, id});
    if (it == loaded.end()) {
        const QResource res(QStringLiteral(":/custom/%1/%2").arg(type).arg(id));
        // A missing resource leaves size untouched and is looked up again next time.
        if (!res.isValid()) return nullptr;
        // Map entries do not move when others are added, so earlier pointers hold.
        it = loaded.emplace(std::make_pair(type, id), res.uncompressedData()).first;
    }
    size = std::size_t(it->second.size());
    return it->second.constData();
}
