// Placeholder until the network thread lands: every HTTP request fails cleanly.
#include "engine/net/WebRequest.h"

namespace Engine {

namespace {
class NoHttpTransport final : public WebTransport {
public:
    void Start(std::shared_ptr<WebRequest> request) override {
        WebRequest::Result r;
        r.error = "HTTP transport not available";
        request->InternalFinish(std::move(r));
    }
};
}  // namespace

WebTransport& HttpTransport() {
    static NoHttpTransport transport;
    return transport;
}

}  // namespace Engine
