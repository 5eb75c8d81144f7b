// Writes the launcher hand-off fuzz seeds: for each place the hand-off comes
// from (the file, the clipboard, the command line), a plain hand-off the
// target enciphers and the same text enciphered as the launcher leaves it;
// and bare texts for the hex reader and the decipher.
#include <string>

#include "net/HandoffText.h"
#include "online/road/LoginState.h"
#include "seeds/SeedCorpus.h"

namespace {

constexpr const char* kTarget = "online_launcher_handoff_fuzz";
constexpr const char* kPass = "pass";  // the target's
enum Place : char { kFile = 0, kClipboard = 1, kCommandLine = 2, kText = 3 };
constexpr char kPlain = 4;

std::string Enciphered(const std::string& plain) {
    std::string out;
    Require(EncodeHandoffText(plain, kPass, out), "an enciphered hand-off");
    return out;
}

void Write(const std::string& name, char head, const std::string& rest) {
    WriteSeed(kTarget, name, std::string(1, head) + rest);
}

void WriteSeedCorpus() {
    const std::string six = "10.0.0.1,10001,auth-cookie,launch-data,cp-cookie,spare";
    const std::string five = "127.0.0.1,9100,auth,data,cp";
    const std::string four = "10.0.0.1,9100,auth,data";
    const std::string longAddress = "123.123.123.12345,9100,auth,data,cp";
    // one part longer than 2,000 characters: two parts joined by "|"
    const std::string twoParts = "10.0.0.2,10003," + std::string(2100, 'a') + ",d,c";
    Write("file-plain-six", kFile | kPlain, six);
    Write("file-plain-five", kFile | kPlain, five);
    Write("file-plain-four", kFile | kPlain, four);
    Write("file-plain-long-address", kFile | kPlain, longAddress);
    Write("file-plain-two-parts", kFile | kPlain, twoParts);
    Write("file-enciphered", kFile, Enciphered(six));
    Write("file-enciphered-two-parts", kFile, Enciphered(twoParts));
    Write("clipboard-plain", kClipboard | kPlain, five);
    Write("clipboard-enciphered", kClipboard, Enciphered(six));
    const std::string z(1, '\0');
    Write("command-line-full", kCommandLine, "3" + z + "10.0.0.1" + z + "10000" + z + "auth" + z + "cp" + z + "spare");
    Write("command-line-table", kCommandLine, "5" + z + "10.2.2.2" + z + "10003");
    Write("command-line-short", kCommandLine, "3" + z + "10.0.0.1");
    Write("command-line-version-six", kCommandLine, "6" + z + "10.0.0.1" + z + "10000");
    Write("command-line-file", kCommandLine | kPlain, std::string(kHandoffFileOption) + z + six);
    Write("command-line-file-enciphered", kCommandLine, std::string(kHandoffFileOption) + z + Enciphered(five));
    Write("text-hex", kText, "7fFFffff0123");
    Write("text-enciphered", kText, Enciphered(five));
    Write("text-two-parts", kText, Enciphered(twoParts));
    Write("text-odd-length", kText, Enciphered(five).substr(1));
}

const SeedWriter kWriteSeedCorpus("launcher_handoff", &WriteSeedCorpus);

}  // namespace
