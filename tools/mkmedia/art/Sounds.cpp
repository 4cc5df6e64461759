#include "art/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace mkmedia {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Deterministic noise.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 1) {}
  double Next() {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    return (s & 0xFFFFFF) / double(0x800000) - 1.0;
  }
};

Sound Make(const std::vector<double>& v, int rate, int channels = 1) {
  Sound s;
  s.rate = rate, s.channels = channels;
  s.samples.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i)
    s.samples[i] = static_cast<int16_t>(std::lround(std::clamp(v[i], -1.0, 1.0) * 32000));
  return s;
}

double Env(double t, double attack, double release, double len) {
  if (t < 0 || t > len) return 0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double r = release > 0 ? std::min(1.0, (len - t) / release) : 1.0;
  return a * r;
}

}  // namespace

bool HaveSpeech() {
  static const bool have = std::system("command -v espeak-ng >/dev/null 2>&1") == 0;
  return have;
}

bool Speak(const std::string& text, const std::string& voice, Sound& out) {
  if (!HaveSpeech()) return false;
  std::string safe;
  for (char c : text)
    if (c != '\'' && c != '\\') safe += c;
  std::string cmd = "espeak-ng -v " + voice + " -s 150 -p 45 --stdout '" + safe + "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return false;
  std::vector<uint8_t> bytes;
  uint8_t buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  pclose(p);
  // espeak writes a streaming header (sizes unknown): find "fmt " and "data" and take the rest.
  auto find = [&](const char* tag) -> size_t {
    for (size_t i = 12; i + 8 <= bytes.size(); ++i)
      if (std::equal(tag, tag + 4, bytes.begin() + i)) return i;
    return std::string::npos;
  };
  size_t f = find("fmt "), d = find("data");
  if (f == std::string::npos || d == std::string::npos) return false;
  int rate = bytes[f + 12] | bytes[f + 13] << 8 | bytes[f + 14] << 16;
  out.rate = rate > 0 ? rate : 22050;
  out.channels = 1;
  out.samples.clear();
  for (size_t i = d + 8; i + 1 < bytes.size(); i += 2)
    out.samples.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
  return !out.samples.empty();
}

Sound ToneWords(const std::string& text, int rate) {
  std::vector<double> v;
  double t0 = 0.15;
  size_t words = 1;
  for (char c : text) words += c == ' ';
  double len = t0 + words * 0.22 + 0.3;
  v.assign(static_cast<size_t>(len * rate), 0);
  uint32_t h = 2166136261u;
  size_t w = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ') {
      double f = 330 + (h % 7) * 40;
      double start = t0 + w * 0.22;
      for (int k = 0; k < int(0.17 * rate); ++k) {
        double t = k / double(rate);
        double ff = f * (1 + 0.15 * t / 0.17);
        v[static_cast<size_t>((start + t) * rate)] += 0.35 * Env(t, 0.01, 0.05, 0.17) * std::sin(2 * kPi * ff * t);
      }
      ++w;
      h = 2166136261u;
    } else {
      h = (h ^ static_cast<uint8_t>(text[i])) * 16777619u;
    }
  }
  return Make(v, rate);
}

Sound Chime(double seconds, double baseHz) {
  int rate = 22050;
  std::vector<double> v(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < v.size(); ++i) {
    double t = i / double(rate);
    double a = std::exp(-t * 4) * std::sin(2 * kPi * baseHz * t) +
               0.3 * std::exp(-t * 6) * std::sin(2 * kPi * baseHz * 2.76 * t);
    double t2 = t - 0.18;
    double b = t2 > 0 ? std::exp(-t2 * 4) * std::sin(2 * kPi * baseHz * 1.5 * t2) : 0;
    v[i] = 0.4 * (a + b) * Env(t, 0.005, 0.1, seconds);
  }
  return Make(v, rate);
}

Sound Whoosh(double seconds) {
  int rate = 22050;
  std::vector<double> v(static_cast<size_t>(seconds * rate));
  Rng rng(99);
  double lp = 0, bp = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    double t = i / double(rate), u = t / seconds;
    // A state-variable filter whose centre sweeps up and back down with a motor hum under it.
    double fc = 200 + 1600 * std::sin(kPi * u);
    double f = 2 * std::sin(kPi * fc / rate), q = 0.25;
    double in = rng.Next();
    double hp = in - lp - q * bp;
    bp += f * hp, lp += f * bp;
    double hum = 0.25 * std::sin(2 * kPi * 55 * t) + 0.12 * std::sin(2 * kPi * 110 * t + std::sin(t * 3));
    v[i] = (0.55 * bp + hum * std::sin(kPi * u)) * Env(t, 0.3, 0.4, seconds);
  }
  return Make(v, rate);
}

Sound Ambient(double seconds) {
  int rate = 22050;
  size_t n = static_cast<size_t>(seconds * rate);
  std::vector<double> v(n);
  // Whole cycles of every partial over the loop length, so the loop joins without a click.
  auto cyc = [&](double hz) { return std::round(hz * seconds) / seconds; };
  double f1 = cyc(55), f2 = cyc(82.5), f3 = cyc(110.2), f4 = cyc(660), lfo = cyc(0.25);
  for (size_t i = 0; i < n; ++i) {
    double t = i / double(rate);
    double m = 0.5 + 0.5 * std::sin(2 * kPi * lfo * t);
    v[i] = 0.28 * std::sin(2 * kPi * f1 * t) + 0.16 * std::sin(2 * kPi * f2 * t) + 0.10 * std::sin(2 * kPi * f3 * t) +
           0.05 * m * std::sin(2 * kPi * f4 * t) * std::sin(2 * kPi * cyc(0.5) * t);
  }
  return Make(v, rate);
}

Sound Announcement(double seconds) {
  int rate = 22050;
  std::vector<double> v(static_cast<size_t>(seconds * rate));
  const double notes[3] = {660, 880, 990};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < int(0.16 * rate); ++i) {
      double t = i / double(rate);
      size_t at = static_cast<size_t>((0.05 + k * 0.2) * rate) + i;
      if (at < v.size())
        v[at] += 0.45 * Env(t, 0.005, 0.06, 0.16) *
                 (std::sin(2 * kPi * notes[k] * t) + 0.25 * std::sin(4 * kPi * notes[k] * t));
    }
  return Make(v, rate);
}

Sound Music(double seconds, int channels, int seed) {
  int rate = 22050;
  size_t n = static_cast<size_t>(seconds * rate);
  std::vector<double> v(n * channels, 0);
  // Four chords (A minor add9, F major 7, C major, G sus) as slow pads, a bell arpeggio over them.
  const double chords[4][4] = {{220.0, 261.6, 329.6, 493.9},
                               {174.6, 220.0, 261.6, 329.6},
                               {196.0, 261.6, 329.6, 392.0},
                               {196.0, 246.9, 293.7, 392.0}};
  double chordLen = seconds / 4;
  Rng rng(static_cast<uint32_t>(seed));
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 4; ++k) {
      double f = chords[c][k] / 2;
      double pan = channels == 2 ? 0.3 + 0.4 * (k / 3.0) : 0.5;
      for (size_t i = static_cast<size_t>(c * chordLen * rate);
           i < std::min(n, static_cast<size_t>((c + 1.3) * chordLen * rate)); ++i) {
        double t = i / double(rate) - c * chordLen;
        double e = Env(t, chordLen * 0.4, chordLen * 0.5, chordLen * 1.3);
        double s = 0.08 * e *
                   (std::sin(2 * kPi * f * t) + 0.5 * std::sin(2 * kPi * f * 2.003 * t) +
                    0.3 * std::sin(2 * kPi * f * 3.01 * t));
        if (channels == 2) v[2 * i] += s * (1 - pan), v[2 * i + 1] += s * pan;
        else v[i] += s;
      }
    }
  double step = 0.3;
  for (double t0 = 0.5; t0 < seconds - 1; t0 += step) {
    int c = std::min(3, int(t0 / chordLen));
    double f = chords[c][static_cast<int>((rng.Next() + 1) * 2) & 3] * (rng.Next() > 0.3 ? 2 : 1);
    double pan = 0.5 + 0.3 * rng.Next();
    for (int i = 0; i < int(1.2 * rate); ++i) {
      size_t at = static_cast<size_t>(t0 * rate) + i;
      if (at >= n) break;
      double t = i / double(rate);
      double s = 0.07 * std::exp(-t * 3.5) * (std::sin(2 * kPi * f * t) + 0.2 * std::sin(2 * kPi * f * 3.99 * t));
      if (channels == 2) v[2 * at] += s * (1 - pan), v[2 * at + 1] += s * pan;
      else v[at] += s;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    double e = Env(i / double(rate), 0.8, 1.5, seconds);
    for (int ch = 0; ch < channels; ++ch) v[i * channels + ch] *= e;
  }
  Sound s = Make(v, rate, channels);
  Normalise(s, 0.8);
  return s;
}

Sound Fanfare(double seconds) {
  int rate = 22050;
  std::vector<double> v(static_cast<size_t>(seconds * rate));
  const double notes[4] = {293.7, 440.0, 587.3, 880.0};
  for (int k = 0; k < 4; ++k) {
    double start = k * 0.14;
    for (size_t i = static_cast<size_t>(start * rate); i < v.size(); ++i) {
      double t = i / double(rate) - start;
      double f = notes[k];
      v[i] += 0.16 * Env(t, 0.02, 0.6, seconds - start) * std::exp(-t * 0.9) *
              (std::sin(2 * kPi * f * t) + 0.4 * std::sin(2 * kPi * f * 2 * t) + 0.2 * std::sin(2 * kPi * f * 3 * t));
    }
  }
  Sound s = Make(v, rate);
  Normalise(s, 0.85);
  return s;
}

void MixInto(Sound& a, const Sound& b, double at, double gain) {
  size_t start = static_cast<size_t>(at * a.rate);
  for (size_t i = 0; i < b.samples.size(); ++i)
    for (int ch = 0; ch < a.channels; ++ch) {
      size_t k = (start + i) * a.channels + ch;
      if (k >= a.samples.size()) return;
      a.samples[k] = static_cast<int16_t>(std::clamp(a.samples[k] + b.samples[i] * gain, -32768.0, 32767.0));
    }
}

void Normalise(Sound& s, double peak) {
  int m = 1;
  for (int16_t x : s.samples) m = std::max(m, std::abs(int(x)));
  double g = peak * 32767 / m;
  for (int16_t& x : s.samples) x = static_cast<int16_t>(std::lround(std::clamp(x * g, -32768.0, 32767.0)));
}

void Pad(Sound& s, double before, double after) {
  std::vector<int16_t> out(static_cast<size_t>(before * s.rate) * s.channels, 0);
  out.insert(out.end(), s.samples.begin(), s.samples.end());
  out.resize(out.size() + static_cast<size_t>(after * s.rate) * s.channels, 0);
  s.samples = std::move(out);
}

}  // namespace mkmedia
