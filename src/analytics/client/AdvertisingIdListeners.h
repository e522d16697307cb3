// The listeners told when the advertising identifier arrives. Adding and removing is safe from any
// thread: the list is replaced whole, and a call walks the list as it was when the call began, so a
// listener may remove itself while it runs.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orrivex::analytics {

class AdvertisingIdListeners {
public:
    using Listener = std::function<void(const std::optional<std::string>&)>;

    // Returns the id to remove the listener with.
    int Add(Listener listener);
    void Remove(int id);
    bool Empty() const;
    void Invoke(const std::optional<std::string>& advertisingId) const;

private:
    using List = std::vector<std::pair<int, Listener>>;
    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_ = std::make_shared<const List>();
    int nextId_ = 1;
};

} // namespace orrivex::analytics
