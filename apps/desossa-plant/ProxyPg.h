#pragma once

#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace desossa::plant {

// The station's way to the database server: a TCP port on the loopback that
// passes every byte to the server's Unix socket, on a thread of its own, and
// can lose the connection on the operator's word: at once, or right after
// the server committed a transaction and before its answer reaches the
// station (the connection lost between COMMIT and its reply). Clients must
// not ask for SSL (sslmode=disable), so every server message is framed.
class ProxyPg {
public:
    explicit ProxyPg(QString socketServidor);
    ~ProxyPg();
    ProxyPg(const ProxyPg&) = delete;
    ProxyPg& operator=(const ProxyPg&) = delete;

    // Listens on a free loopback port; 0 when it could not.
    quint16 inicia();
    quint16 porta() const { return m_porta; }

    void cortaAgora() { m_cortaAgora = true; }
    void cortaNoProximoCommit() { m_cortaNoCommit = true; }
    // Connections lost by either of the above so far.
    int cortes() const { return m_cortes; }
    int commitsCortados() const { return m_commitsCortados; }

private:
    struct Par;
    void roda();
    bool repassaDoServidor(Par& p);

    QString m_socketServidor;
    int m_escuta = -1;
    int m_acorda[2] = {-1, -1};
    quint16 m_porta = 0;
    std::thread m_thread;
    std::atomic<bool> m_fim{false};
    std::atomic<bool> m_cortaAgora{false};
    std::atomic<bool> m_cortaNoCommit{false};
    std::atomic<int> m_cortes{0};
    std::atomic<int> m_commitsCortados{0};
};

} // namespace desossa::plant
