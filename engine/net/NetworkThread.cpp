/*
 * Runs curl transfers on one thread, which gets its work through two queues, new transfers and
 * aborts, that share a mutex with the stop flag and the transfer count. Each round of Run empties
 * both queues, adds the new transfers to the multi handle, applies the aborts, drives curl,
 * finishes what has ended and then sleeps in poll. Start and Abort queue their work and wake that
 * sleep, leaving the active transfers to the network thread.
 */
#include "engine/net/NetworkThread.h"

#include "engine/net/HttpTransfer.h"
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

namespace Engine {

NetworkThread& NetworkThread::Instance() {
    static NetworkThread thread;
    return thread;
}

NetworkThread::NetworkThread() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_Multi = curl_multi_init();
    // Started last, because Run uses the multi handle at once.
    m_Thread = std::thread([this] { Run(); });
}

NetworkThread::~NetworkThread() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    curl_multi_wakeup(m_Multi);
    m_Thread.join();
    // The join above makes m_Active reachable from here. Handles leave the multi handle before
    // their transfers are destroyed.
    for (auto& [easy, transfer] : m_Active) curl_multi_remove_handle(m_Multi, easy);
    m_Active.clear();
    m_Incoming.clear();
    curl_multi_cleanup(m_Multi);
    curl_global_cleanup();
}

void NetworkThread::Start(std::shared_ptr<WebRequest> request) {
    auto transfer = std::make_unique<HttpTransfer>(std::move(request));
    bool wake = false;
    {
        std::lock_guard lock(m_Mutex);
        // A queue that already holds transfers has a wake-up on its way: the thread
        // takes the whole queue once it runs, so one wake-up serves a frame's worth.
        wake = m_Incoming.empty();
        m_Incoming.push_back(std::move(transfer));
        // Counted from queueing until the transfer ends; a retry keeps its place in the count.
        ++m_ActiveCount;
    }
    if (wake) curl_multi_wakeup(m_Multi);
}

void NetworkThread::Abort(const std::shared_ptr<WebRequest>& request) {
    {
        std::lock_guard lock(m_Mutex);
        m_Aborts.push_back(request);
    }
    curl_multi_wakeup(m_Multi);
}

size_t NetworkThread::ActiveCount() const {
    std::lock_guard lock(m_Mutex);
    return m_ActiveCount;
}

void NetworkThread::AddTransfer(std::unique_ptr<HttpTransfer> transfer) {
    CURL* easy = transfer->Prepare();
    if (!easy || curl_multi_add_handle(m_Multi, easy) != CURLM_OK) {
        if (easy) transfer->Finish(CURLE_FAILED_INIT);
        std::lock_guard lock(m_Mutex);
        --m_ActiveCount;
        return;
    }
    m_Active[easy] = std::move(transfer);
}

void NetworkThread::Run() {
    for (;;) {
        std::vector<std::unique_ptr<HttpTransfer>> incoming;
        std::vector<std::shared_ptr<WebRequest>> aborts;
        {
            std::lock_guard lock(m_Mutex);
            if (m_Stop) return;
            // Both queues are taken under one lock and new transfers are added first, so an abort
            // queued right after its Start finds the transfer in m_Active. An abort for a request
            // that has already ended matches nothing and is dropped.
            incoming.swap(m_Incoming);
            aborts.swap(m_Aborts);
        }
        for (auto& t : incoming) AddTransfer(std::move(t));
        for (auto& request : aborts) {
            for (auto it = m_Active.begin(); it != m_Active.end(); ++it) {
                if (it->second->Request() != request) continue;
                curl_multi_remove_handle(m_Multi, it->first);
                it->second->FinishAborted();
                m_Active.erase(it);
                std::lock_guard lock(m_Mutex);
                --m_ActiveCount;
                break;
            }
        }

        int running = 0;
        curl_multi_perform(m_Multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m_Multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Handle and result are copied out first, because removing the handle invalidates msg.
            CURL* easy = msg->easy_handle;
            CURLcode result = msg->data.result;
            curl_multi_remove_handle(m_Multi, easy);
            auto it = m_Active.find(easy);
            if (it == m_Active.end()) continue;
            std::unique_ptr<HttpTransfer> transfer = std::move(it->second);
            m_Active.erase(it);
            if (transfer->Finish(result)) {
                // The retry starts on a new handle too: Prepare drops the used one.
                CURL* again = transfer->Prepare();
                if (again && curl_multi_add_handle(m_Multi, again) == CURLM_OK) {
                    m_Active[again] = std::move(transfer);
                    continue;
                }
                transfer->Finish(CURLE_FAILED_INIT);
            }
            std::lock_guard lock(m_Mutex);
            --m_ActiveCount;
        }
        // Sleeps for at most a second. A wake-up sent before this call still ends it, so work
        // queued during the round is not left waiting.
        curl_multi_poll(m_Multi, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace Engine
