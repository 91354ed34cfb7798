// http:// and https:// addresses: every transfer runs on the one network thread.
#include "engine/net/NetworkThread.h"
#include "engine/net/WebRequest.h"

namespace Engine {

namespace {
class NetworkThreadTransport final : public WebTransport {
public:
    void Start(std::shared_ptr<WebRequest> request) override { NetworkThread::Instance().Start(std::move(request)); }
    void Abort(const std::shared_ptr<WebRequest>& request) override { NetworkThread::Instance().Abort(request); }
};
}  // namespace

WebTransport& HttpTransport() {
    static NetworkThreadTransport transport;
    return transport;
}

}  // namespace Engine
