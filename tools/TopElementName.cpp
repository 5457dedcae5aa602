/*
 * Finds the name by scanning for '<' and stepping over markup that is not an element, without an
 * XML parser. Whatever keeps the file from being read ends in an empty result.
 */
#include "tools/TopElementName.h"

#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvex::SkinEngine {

std::string ReadTopElementName(const char* path)
{
    // Opened as the parser opens skins: no wait on a FIFO, nothing read from a device.
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::string();
    struct stat status;
    std::vector<char> bytes(64 * 1024);
    ssize_t size = 0;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        size = ::read(descriptor, bytes.data(), bytes.size());
    ::close(descriptor);
    const std::string text(bytes.data(), size > 0 ? static_cast<std::size_t>(size) : 0);

    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos)
    {
        if (text.compare(at, 4, "<!--") == 0)
        {
            // An unclosed comment sets at to npos; the next find then fails and ends the loop.
            at = text.find("-->", at + 4);
            continue;
        }
        if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0)
        {
            // A document type declaration may hold an internal subset between brackets.
            const std::size_t bracket = text.find('[', at);
            // In <!DOCTYPE a [<!ENTITY b "c">]> the first '>' closes the entity, after the
            // bracket, so the scan goes to "]>" instead.
            const std::size_t close = text.find('>', at);
            if (text.compare(at, 9, "<!DOCTYPE") == 0 && bracket != std::string::npos && bracket < close)
                at = text.find("]>", bracket);
            else
                at = close;
            continue;
        }
        std::size_t end = at + 1;
        // std::strchr also finds the terminator, so a zero byte ends the name too.
        while (end < text.size() && std::strchr(" \t\r\n/>", text[end]) == nullptr)
            ++end;
        return text.substr(at + 1, end - at - 1);
    }
    return std::string();
}

} // namespace Orvex::SkinEngine
