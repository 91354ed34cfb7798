// qxserve: serves a content folder (patch lists, manifests, bundles) over HTTP for
// development, with byte ranges, and logs every request. --delay-ms and --rate make it
// a slow server, so interruptions can be tried mid-transfer.
#include "tools/qxserve/ContentServer.h"

#include <CLI/CLI.hpp>

#include <pthread.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <thread>

// Reads the options, configures the server, starts it and then leaves the main thread waiting for
// a stop signal. The site rate, delay hook and logger are all set before Start, so they are in
// place for the first request.
int main(int argc, char** argv) {
    CLI::App app{"qxserve: a static content server for a folder"};
    std::string root = ".";
    std::string host = "127.0.0.1";
    int port = 8080;
    int threads = 64;
    bool quiet = false;
    int delayMs = 0;
    uint64_t kibPerSecond = 0;
    app.add_option("root", root, "folder to serve")->check(CLI::ExistingDirectory);
    app.add_option("--host", host, "address to bind (127.0.0.1 keeps the server on this machine)");
    app.add_option("-p,--port", port, "port (0 picks a free one)")->check(CLI::Range(0, 65535));
    app.add_option("--threads", threads, "worker threads (one per open client connection)")->check(CLI::Range(1, 4096));
    app.add_flag("-q,--quiet", quiet, "do not log requests");
    app.add_option("--delay-ms", delayMs, "wait this long before answering each request")->check(CLI::Range(0, 60000));
    app.add_option("--rate", kibPerSecond, "send each response body at no more than this many KiB a second (0: no limit)")
        ->check(CLI::Range(uint64_t{0}, uint64_t{1} << 30));
    // On a bad option or --help this macro returns from main with the parser's exit code, before
    // anything is started.
    CLI11_PARSE(app, argc, argv);

    // Interrupts are taken by sigwait below, not by the worker threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit the signal mask, so this has to come before any thread is created. A
    // thread with these signals unblocked could take SIGINT by its default action and end the
    // process without reaching Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QXServe::ContentServer server(root);
    // The option's upper limit of 2^30 KiB becomes 2^40 bytes, so the multiplication cannot
    // overflow.
    server.Site().SetBytesPerSecond(kibPerSecond * 1024);
    if (delayMs > 0) {
        server.SetHook([delayMs](const httplib::Request&, httplib::Response&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            return false;
        });
    }
    // Declared outside the `if` because the logger keeps a reference to it and runs long after
    // that block ends.
    std::mutex logMutex;
    if (!quiet) {
        server.SetLogger([&logMutex](const httplib::Request& req, const httplib::Response& res) {
            std::string range = req.has_header("Range") ? " range=" + req.get_header_value("Range") : "";
            // Held across both the print and the flush, so lines from different workers stay
            // whole. The flush makes each line appear at once even when stdout is a pipe or a
            // file.
            std::lock_guard lock(logMutex);
            std::printf("%s %s %s %d%s\n", req.remote_addr.c_str(), req.method.c_str(), req.target.c_str(), res.status, range.c_str());
            std::fflush(stdout);
        });
    }
    if (!server.Start(host, port, threads)) {
        std::cerr << "qxserve: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    // The port is asked of the server because with --port 0 the real number is known only after
    // Start.
    std::printf("qxserve: serving %s on http://%s:%d/\n", server.Site().Root().c_str(), host.c_str(), server.Port());
    std::fflush(stdout);
    int signal = 0;
    // Blocks until SIGINT or SIGTERM is pending, then consumes it, so shutdown runs as ordinary
    // code on the main thread and not inside a signal handler.
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}
