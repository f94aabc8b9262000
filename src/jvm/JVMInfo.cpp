/*
 * Builds the sort key that ranks Java VMs and derives the path of a VM's jvm.dll from its Java
 * home. The key is plain text meant for plain text comparison: padded version parts first, then
 * one rank item for the bundle and one for the VM type, in the order the caller appends them. Rank
 * items go on the end of whatever key is there, so the version part has to be set before them. The
 * path side fills the JRE folder on first use and builds the jvm.dll path on top of it.
 */
#include "jvm/JVMInfo.h"

#include "base/Guards.h"
#include "jvm/JavaHomeLayout.h"
#include "editions/TextFormat.h"
#include "platform/FileSystem.h"

#include <memory>

namespace {

// One column of a rank table: the desired setting and the rank it gives each of the two kinds.
struct RankColumn {
    // The empty text is an entry of its own in both tables: no setting ranks like prefer_jre or
    // prefer_client.
    const Char* desired;
    unsigned first;
    unsigned second;
};

// first: "jre", second: "sdk". Rank 0 means the record is not acceptable.
const RankColumn kBundleRanks[] = {
    {keyword::kRequireSdk, 0, 3},
    {keyword::kPreferSdk, 1, 2},
    {keyword::kPreferJre, 2, 1},
    {TXT(""), 2, 1},
    {keyword::kRequireJre, 3, 0},
};

// first: "client", second: "server".
const RankColumn kBinJvmDirRanks[] = {
    {keyword::kRequireServer, 0, 3},
    {keyword::kPreferServer, 1, 2},
    {keyword::kPreferClient, 2, 1},
    {TXT(""), 2, 1},
    {keyword::kRequireClient, 3, 0},
};

// The result points into a table that lives as long as the program. The match is exact, so an
// unknown or differently cased setting gives nullptr, which both callers turn into an error.
template <std::size_t N>
const RankColumn* findColumn(const RankColumn (&table)[N], const Text& desired) {
    for (const RankColumn& column : table) {
        if (desired == column.desired) return &column;
    }
    return nullptr;
}

// A letter, the rank digit and a dot: "B2.", "D0.".
Text rankItem(Char letter, unsigned rank) { return joined({Text(1, letter), decimalText(rank), TXT(".")}); }

}  // namespace

Text JVMInfo::toString() const {
    Text s;
    s += TXT("m_jvmPath=") + m_jvmPath;
    s += TXT(",m_javaBundle=") + m_javaBundle;
    s += TXT(",m_binJvmDir=") + m_binJvmDir;
    s += TXT(",m_comparableVersion=") + m_comparableVersion;
    s += TXT(",m_javaHomePath=") + m_javaHomePath;
    s += TXT(",m_version=") + m_version;
    s += TXT(",m_jrePath=") + m_jrePath;
    s += TXT(",m_acceptable=");
    s += m_acceptable ? TXT("true") : TXT("false");
    return s;
}

// Zero padding makes text order agree with number order: unpadded, "9" would sort after "17",
// while "009" sorts before "017". For "1.8.0_202" the four rounds give "001.", "008.", "000." and
// "202.".
Text JVMInfo::toComparableVersion(const Text& version) {
    return guardReplacing(TXT("Error while getting comparable JVM version using regular version."), [&] {
        const Char* separators = TXT("._");
        // Parts of any length are written whole: cutting one would change how it orders.
        Text comparable;
        std::size_t position = 0;
        for (int part = 0; part < 4; ++part) {
            Text token = TXT("0");
            const auto start = version.find_first_not_of(separators, position);
            if (start != Text::npos) {
                const auto end = version.find_first_of(separators, start);
                token = version.substr(start, end == Text::npos ? Text::npos : end - start);
                // After the last token this is npos; the next search then finds nothing, and the
                // remaining parts stay "0".
                position = end;
            }
            if (token.size() < 3) comparable.append(3 - token.size(), TXT('0'));
            comparable += token;
            comparable += TXT('.');
        }
        return comparable;
    });
}

// With prefer_sdk an sdk gets "B2." and a jre "B1."; with require_sdk the jre gets "B0." and is
// rejected. Both checks come before the append, so a throw leaves the key unchanged.
void JVMInfo::adjustComparableVersionForBundle(const Text& desiredBundle) {
    guardPassThrough(TXT("Error while adjusting the comparable Java version bundle."), [&] {
        const bool isJre = m_javaBundle == keyword::kJre;
        if (!isJre && m_javaBundle != keyword::kSdk) {
            throw Text(TXT("Java bundle must be set before adjusting comparable version"));
        }
        const RankColumn* column = findColumn(kBundleRanks, desiredBundle);
        if (column == nullptr) throw Text(TXT("Desired Java bundle settings are not correct."));
        const unsigned rank = isJre ? column->first : column->second;
        // Appended for rank 0 too: JVMLocator::noteCandidates looks for "B0." to tell why a record
        // was rejected.
        m_comparableVersion += rankItem(TXT('B'), rank);
        // Only ever cleared here, so an earlier rejection, by version for instance, survives a
        // good rank.
        if (rank == 0) m_acceptable = false;
    });
}

void JVMInfo::adjustComparableVersionForBinJvmDir(const Text& desiredBinJvmDir) {
    guardPassThrough(TXT("Error while adjusting the comparable Java JVM directories."), [&] {
        const bool isClient = m_binJvmDir == keyword::kClient;
        if (!isClient && m_binJvmDir != keyword::kServer) {
            throw Text(TXT("Bin Jvm Dir must be set before adjusting the comparable version."));
        }
        const RankColumn* column = findColumn(kBinJvmDirRanks, desiredBinJvmDir);
        if (column == nullptr) throw Text(TXT("Desired JVM settings are not correct."));
        const unsigned rank = isClient ? column->first : column->second;
        m_comparableVersion += rankItem(TXT('D'), rank);
        if (rank == 0) m_acceptable = false;
    });
}

const Text& JVMInfo::getJrePath() {
    // The explicit return type matters: without it the lambda would deduce Text and hand back a
    // copy instead of the member.
    return guardPassThrough(TXT("Error while getting the JRE path."), [&]() -> const Text& {
        // Once computed it stays, even when the Java home changes later.
        if (!m_jrePath.empty()) return m_jrePath;
        // The bundle picks the folder layout, so it has to be set first unless setJrePath already
        // stored a probed folder.
        if (m_javaBundle == keyword::kJre) {
            m_jrePath = runtimeBinFolder(m_javaHomePath, HomeKind::Runtime);
        } else if (m_javaBundle == keyword::kSdk) {
            m_jrePath = runtimeBinFolder(m_javaHomePath, HomeKind::DevelopmentKit);
        } else {
            throw Text(TXT("Java home path must be determined before the JRE path can be determined."));
        }
        return m_jrePath;
    });
}

// Not const, because the first call may fill the stored JRE folder.
Text JVMInfo::getJvmDllPath(const Text& binJvmDir) {
    return guardReplacing(TXT("Error while getting the jvm.dll path."),
                          [&] { return jvmDllInBinFolder(getJrePath(), binJvmDir); });
}

bool JVMInfo::jvmDllExists(const Text& binJvmDir) {
    return guardReplacing(TXT("Error while testing if JVM.DLL exists."),
                          [&] { return fileExists(getJvmDllPath(binJvmDir)); });
}

JVMInfo* JVMInfo::cloneBase() const {
    return guardPlain([&] {
        // The unique_ptr frees the half-filled record if copying a text throws; release then
        // passes ownership to the caller. The JRE folder is left out, so the clone works it out
        // again from home and bundle.
        auto clone = std::make_unique<JVMInfo>();
        clone->m_javaHomePath = m_javaHomePath;
        clone->m_javaBundle = m_javaBundle;
        clone->m_version = m_version;
        return clone.release();
    });
}
