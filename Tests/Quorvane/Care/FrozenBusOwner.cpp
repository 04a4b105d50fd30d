// A small program for the tests: it connects to the bus at the given address ("unix:path=…"),
// takes the given well-known name, prints "ready" and from then on never reads from the bus
// again, while its main thread merely sleeps (it is not stopped): a ping to its name gets no
// answer. It speaks the bus protocol itself, because a bus library would answer pings on its
// own thread.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class Message
{
public:
    explicit Message(std::uint32_t serial)
    {
        m_bytes = {'l', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        std::memcpy(&m_bytes[8], &serial, 4);
    }
    void field(char code, char type, const std::string& value)
    {
        pad(m_bytes, 8);
        m_bytes += code;
        m_bytes += '\1';
        m_bytes += type;
        m_bytes += '\0';
        if (type == 'g') {
            m_bytes += char(value.size());
        } else {
            pad(m_bytes, 4);
            appendUint(m_bytes, std::uint32_t(value.size()));
        }
        m_bytes += value;
        m_bytes += '\0';
    }
    void bodyString(const std::string& value)
    {
        pad(m_body, 4);
        appendUint(m_body, std::uint32_t(value.size()));
        m_body += value;
        m_body += '\0';
    }
    void bodyUint(std::uint32_t value)
    {
        pad(m_body, 4);
        appendUint(m_body, value);
    }
    std::string bytes() const
    {
        std::string out = m_bytes;
        const std::uint32_t fieldsLength = std::uint32_t(out.size() - 16);
        std::memcpy(&out[12], &fieldsLength, 4);
        const std::uint32_t bodyLength = std::uint32_t(m_body.size());
        std::memcpy(&out[4], &bodyLength, 4);
        pad(out, 8);
        return out + m_body;
    }

private:
    static void pad(std::string& s, std::size_t to)
    {
        while (s.size() % to)
            s += '\0';
    }
    static void appendUint(std::string& s, std::uint32_t value)
    {
        s.append(reinterpret_cast<const char*>(&value), 4);
    }

    std::string m_bytes;
    std::string m_body;
};

Message busCall(std::uint32_t serial, const char* member, const char* signature)
{
    Message m(serial);
    m.field(1, 'o', "/org/freedesktop/DBus");
    m.field(2, 's', "org.freedesktop.DBus");
    m.field(3, 's', member);
    m.field(6, 's', "org.freedesktop.DBus");
    if (signature)
        m.field(8, 'g', signature);
    return m;
}

bool sendAll(int fd, const std::string& bytes)
{
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    const std::string prefix = "unix:path=";
    if (argc != 3 || std::string(argv[1]).rfind(prefix, 0) != 0) {
        std::fprintf(stderr, "usage: %s unix:path=SOCKET NAME\n", argv[0]);
        return 64;
    }
    std::string path = std::string(argv[1]).substr(prefix.size());
    path = path.substr(0, path.find(','));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return 1;

    char uid[32];
    std::snprintf(uid, sizeof(uid), "%u", unsigned(::getuid()));
    std::string hexUid;
    for (const char* c = uid; *c; ++c) {
        char hex[3];
        std::snprintf(hex, sizeof(hex), "%02x", unsigned(*c));
        hexUid += hex;
    }
    if (!sendAll(fd, std::string(1, '\0') + "AUTH EXTERNAL " + hexUid + "\r\n"))
        return 1;
    char reply[256] = {};
    if (::recv(fd, reply, sizeof(reply) - 1, 0) <= 0 || std::strncmp(reply, "OK", 2) != 0)
        return 1;
    Message request = busCall(2, "RequestName", "su");
    request.bodyString(argv[2]);
    request.bodyUint(4); // do not queue
    if (!sendAll(fd, "BEGIN\r\n") || !sendAll(fd, busCall(1, "Hello", nullptr).bytes()) ||
        !sendAll(fd, request.bytes()))
        return 1;
    // The replies are not read: the test waits until the bus names this process as the owner.
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
