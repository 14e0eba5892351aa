/*
 * Relays PostgreSQL connections from a loopback TCP port to the server's Unix socket, one Par for
 * each client, all served by the single thread that runs roda. Client bytes pass as they come,
 * while server bytes are gathered into whole messages so that the reply to a COMMIT can be
 * recognised and held back. Other threads ask for a cut through atomic flags and read the atomic
 * counters; the pairs themselves belong to roda alone. The destructor must stop that thread before
 * it closes the descriptors.
 */
#include "ProxyPg.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace desossa::plant {

struct ProxyPg::Par {
    int cliente = -1;
    int servidor = -1;
    QByteArray doServidor; // a server message not yet whole
    bool aberto() const { return cliente >= 0; }
    // Both descriptors go back to -1, so a second call does nothing and aberto turns false.
    void fecha() {
        if (cliente >= 0)
            ::close(cliente);
        if (servidor >= 0)
            ::close(servidor);
        cliente = servidor = -1;
    }
};

namespace {

// A send may take only part of the data, so it repeats until all is out. MSG_NOSIGNAL turns a
// write to a closed peer into an error instead of a SIGPIPE that would end the process.
bool escreveTudo(int fd, const char* dados, qsizetype n) {
    while (n > 0) {
        const ssize_t w = ::send(fd, dados, static_cast<size_t>(n), MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        dados += w;
        n -= w;
    }
    return true;
}

int conectaUnix(const QString& caminho) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray c = caminho.toLocal8Bit();
    std::strncpy(a.sun_path, c.constData(), sizeof a.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

ProxyPg::ProxyPg(QString socketServidor)
    : m_socketServidor(std::move(socketServidor)) {}

ProxyPg::~ProxyPg() {
    // The flag is set before the byte is written, so the thread finds it when poll wakes. The join
    // comes before the closes because roda still polls these descriptors.
    m_fim = true;
    if (m_acorda[1] >= 0) [[maybe_unused]]
        const ssize_t w = ::write(m_acorda[1], "x", 1);
    if (m_thread.joinable())
        m_thread.join();
    for (int fd : {m_escuta, m_acorda[0], m_acorda[1]})
        if (fd >= 0)
            ::close(fd);
}

quint16 ProxyPg::inicia() {
    m_escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_escuta < 0 || ::pipe(m_acorda) != 0)
        return 0;
    int sim = 1;
    ::setsockopt(m_escuta, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    // The port is left at zero, so the system picks a free one and getsockname reads it back.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (::bind(m_escuta, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0
        || ::listen(m_escuta, 8) != 0
        || ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n) != 0)
        return 0;
    m_porta = ntohs(a.sin_port);
    m_thread = std::thread([this] { roda(); });
    return m_porta;
}

// Server messages are a type byte and a length; each whole one goes on to
// the station, unless it is the reply to a COMMIT the operator wants lost.
bool ProxyPg::repassaDoServidor(Par& p) {
    char buffer[16384];
    const ssize_t r = ::recv(p.servidor, buffer, sizeof buffer, 0);
    if (r <= 0)
        return false;
    p.doServidor.append(buffer, r);
    qsizetype pronto = 0;
    // The length counts its own four bytes but not the type byte. A COMMIT reply has length 11 (4
    // + "COMMIT" and its zero byte), so it ends 12 bytes after pronto, with its text starting at
    // offset 5.
    while (p.doServidor.size() - pronto >= 5) {
        quint32 tamanho = 0;
        std::memcpy(&tamanho, p.doServidor.constData() + pronto + 1, 4);
        tamanho = ntohl(tamanho);
        const qsizetype fim = pronto + 1 + qsizetype(tamanho);
        if (p.doServidor.size() < fim)
            break;
        if (p.doServidor.at(pronto) == 'C'
            && QByteArray::fromRawData(p.doServidor.constData() + pronto + 5, 6) == "COMMIT"
            && m_cortaNoCommit.exchange(false)) {
            // What came before goes; the commit's reply never does.
            escreveTudo(p.cliente, p.doServidor.constData(), pronto);
            ++m_commitsCortados;
            // False makes roda close both ends, so the station sees the connection drop with its
            // transaction already committed.
            return false;
        }
        pronto = fim;
    }
    if (pronto > 0) {
        if (!escreveTudo(p.cliente, p.doServidor.constData(), pronto))
            return false;
        p.doServidor.remove(0, pronto);
    }
    return true;
}

void ProxyPg::roda() {
    std::vector<Par> pares;
    while (!m_fim) {
        // A pair closed here stays in the vector for this round: poll ignores its -1 descriptors
        // and erase_if drops it below.
        if (m_cortaAgora.exchange(false)) {
            for (Par& p : pares)
                if (p.aberto()) {
                    p.fecha();
                    ++m_cortes;
                }
        }
        std::vector<pollfd> fds{{m_escuta, POLLIN, 0}, {m_acorda[0], POLLIN, 0}};
        for (const Par& p : pares) {
            fds.push_back({p.cliente, POLLIN, 0});
            fds.push_back({p.servidor, POLLIN, 0});
        }
        // cortaAgora sets a flag without writing to the pipe, so this 100 ms limit bounds how long
        // an idle proxy takes to notice it.
        if (::poll(fds.data(), fds.size(), 100) < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN) {
            char x[16];
            [[maybe_unused]] const ssize_t r = ::read(m_acorda[0], x, sizeof x);
        }
        for (std::size_t i = 0; i < pares.size(); ++i) {
            Par& p = pares[i];
            // Pair i sits at 2 + 2i and 3 + 2i, after the listener and the pipe, so pair 1 is at 4
            // and 5. The vector must not change between filling fds and the end of this loop,
            // which is why closed pairs are erased and new ones accepted afterwards.
            const pollfd& c = fds[2 + 2 * i];
            const pollfd& s = fds[3 + 2 * i];
            bool vivo = true;
            if (c.revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[16384];
                const ssize_t r = ::recv(p.cliente, buffer, sizeof buffer, 0);
                vivo = r > 0 && escreveTudo(p.servidor, buffer, r);
            }
            if (vivo && (s.revents & (POLLIN | POLLHUP | POLLERR))) {
                // A changed count tells a cut COMMIT from an ordinary disconnect, which is not
                // counted in m_cortes.
                const int antes = m_commitsCortados;
                vivo = repassaDoServidor(p);
                if (!vivo && m_commitsCortados != antes)
                    ++m_cortes;
            }
            if (!vivo)
                p.fecha();
        }
        std::erase_if(pares, [](const Par& p) { return !p.aberto(); });
        if (fds[0].revents & POLLIN) {
            const int cliente = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC);
            if (cliente >= 0) {
                const int servidor = conectaUnix(m_socketServidor);
                if (servidor < 0) {
                    ::close(cliente);
                } else {
                    int sim = 1;
                    ::setsockopt(cliente, IPPROTO_TCP, TCP_NODELAY, &sim, sizeof sim);
                    pares.push_back({cliente, servidor, {}});
                }
            }
        }
    }
    for (Par& p : pares)
        p.fecha();
}

} // namespace desossa::plant
