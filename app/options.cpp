/*
 * Turns the command line into an Options record or a single error message. parseOptions walks the
 * arguments once, takes the following argument where a flag needs a value, and stops at the first
 * problem, so the options are complete only while the error is empty. The number parsers behind it
 * accept a text only when the whole of it is a number: trailing characters and out-of-range values
 * are refused, not cut off. parseDecimal also serves the script parser, which gives flags and
 * scripts the same number format.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

#include "engine/core/record.h"

namespace app {
namespace {

// The end-pointer test refuses trailing text: for "12x" from_chars succeeds but stops at the x. An
// empty text or a value beyond int fails through the error code instead.
bool parseInt(const std::string& s, int& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The first '=' splits, so "a=b=c" gives key "a" and value "b=c". An empty value passes, an empty
// key does not.
bool splitKeyValue(const std::string& s, std::string& key, std::string& value) {
  const auto eq = s.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  key = s.substr(0, eq);
  value = s.substr(eq + 1);
  return true;
}

}  // namespace

bool parseDecimal(std::string_view text, double& out) {
  // from_chars alone would also take "inf", "nan" and such.
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  std::size_t digits = 0;
  bool point = false;
  for (std::size_t k = start; k < text.size(); ++k) {
    if (text[k] >= '0' && text[k] <= '9') {
      ++digits;
    } else if (text[k] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Refuses "", "-" and ".", which get through the character loop without holding a digit.
  if (digits == 0) return false;
  // The loop has let through just an optional minus, digits and one point, yet from_chars can
  // still fail here on a number too large for a double.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::fixed);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

const char* usageText() {
  return "usage: bastion [flags]\n"
         "  --headless            no window and no sound; fixed 1/60 s frames\n"
         "  --scene NAME          start in scene NAME instead of the main menu\n"
         "  --seed N              seed of the random source\n"
         "  --seconds S           stop after S seconds of frame time (S x 60 frames headless)\n"
         "  --time-scale X        initial game speed\n"
         "  --data-dir DIR        saves and preferences folder (also BASTION_DATA_DIR)\n"
         "  --pref-int K=V        set an int preference before the first scene\n"
         "  --pref-float K=V      set a float preference before the first scene\n"
         "  --pref-string K=V     set a string preference before the first scene\n"
         "  --script FILE         timed inputs: '<seconds> <action> <args>' per line\n"
         "  --dump FILE           write a JSON snapshot of the world at the end\n"
         "  --screenshot FILE     write the last frame as a PNG and exit (window builds)\n"
         "  --platform pc|android pose as the desktop or the phone build\n"
         "  --fake-ads earned|early|fail  a stand-in advertisement network for the phone build:\n"
         "                        loads take 1 s; a shown ad closes after 2 s with the reward,\n"
         "                        after 1 s without it, or every load fails\n"
         "  --store sandbox       a store that completes every purchase at once, free\n"
         "  --help                this text\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Steps i onto the value, so the loop's own ++i then moves past it. The next argument is taken
  // as it stands, even one that begins with a dash, which lets negative numbers through.
  auto need = [&](std::size_t& i, const std::string& flag, std::string& out) {
    if (i + 1 >= args.size()) {
      r.error = flag + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    // Bound before need() moves i, so it still names the flag in the messages below.
    const std::string& a = args[i];
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      if (need(i, a, v)) o.scene = v;
    } else if (a == "--seed") {
      if (!need(i, a, v)) break;
      // Parsed as unsigned: a minus sign is refused, and so is a number that does not fit 64 bits.
      std::uint64_t s = 0;
      const auto res = std::from_chars(v.data(), v.data() + v.size(), s);
      if (res.ec != std::errc() || res.ptr != v.data() + v.size()) r.error = "--seed needs a whole number";
      else o.seed = s;
    } else if (a == "--seconds" || a == "--time-scale") {
      if (!need(i, a, v)) break;
      double d = 0;
      if (!parseDecimal(v, d) || d < 0) {
        r.error = a + " needs a number of at least 0";
      } else if (a == "--seconds") {
        // The field is optional, so --seconds 0 differs from no flag: it ends the run before the
        // first frame.
        o.seconds = d;
      } else {
        o.timeScale = d;
      }
    } else if (a == "--data-dir") {
      if (need(i, a, v)) o.dataDir = v;
    } else if (a == "--pref-int" || a == "--pref-float" || a == "--pref-string") {
      if (!need(i, a, v)) break;
      std::string key, value;
      if (!splitKeyValue(v, key, value)) {
        r.error = a + " needs KEY=VALUE";
      } else if (a == "--pref-int") {
        int n = 0;
        if (!parseInt(value, n)) r.error = a + " " + v + ": not an integer";
        else o.prefInts.emplace_back(key, n);
      } else if (a == "--pref-float") {
        double d = 0;
        if (!parseDecimal(value, d)) r.error = a + " " + v + ": not a number";
        else if (!engine::fitsFloat(d)) r.error = a + " " + v + ": beyond a real number";
        else o.prefFloats.emplace_back(key, engine::toFloat(d));
      } else {
        o.prefStrings.emplace_back(key, value);
      }
    } else if (a == "--script") {
      if (need(i, a, v)) o.scriptFile = v;
    } else if (a == "--dump") {
      if (need(i, a, v)) o.dumpFile = v;
    } else if (a == "--screenshot") {
      if (need(i, a, v)) o.screenshotFile = v;
    } else if (a == "--platform") {
      if (!need(i, a, v)) break;
      if (v != "pc" && v != "android") r.error = "--platform is pc or android";
      else o.platform = v;
    } else if (a == "--fake-ads") {
      if (!need(i, a, v)) break;
      if (v != "earned" && v != "early" && v != "fail") r.error = "--fake-ads is earned, early or fail";
      else o.fakeAds = v;
    } else if (a == "--store") {
      if (!need(i, a, v)) break;
      if (v != "sandbox") r.error = "--store takes sandbox";
      else o.store = v;
    } else {
      r.error = "unknown flag: " + a;
    }
  }
  return r;
}

}  // namespace app
