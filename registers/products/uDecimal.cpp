#include "registers/products/uDecimal.h"

#include "core/routines/uFuncoes.h"

#include "platform/rtl/Exception.h"

#include <cstdint>

namespace {

constexpr int kCasasDivisao = 10;
constexpr int kCasasMaximas = 30;

Int128 Pow10(int n) noexcept
{
  Int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

bool Multiplica(Int128 a, Int128 b, Int128& out) noexcept
{
  return !__builtin_mul_overflow(a, b, &out);
}

// Both mantissas at the larger of the two scales; false when that does not fit.
bool Alinha(Int128& ma, int ea, Int128& mb, int eb, int& e) noexcept
{
  e = ea > eb ? ea : eb;
  return Multiplica(ma, Pow10(e - ea), ma) && Multiplica(mb, Pow10(e - eb), mb);
}

} // namespace

TDecimal TDecimal::De(Int128 mantissa, int casas) noexcept
{
  TDecimal d;
  d.m_m = mantissa;
  d.m_e = casas;
  d.Normaliza();
  return d;
}

TDecimal TDecimal::Indefinido() noexcept
{
  TDecimal d;
  d.m_ok = false;
  return d;
}

void TDecimal::Normaliza() noexcept
{
  if (!m_ok) return;
  while (m_e > 0 && m_m % 10 == 0) {
    m_m /= 10;
    --m_e;
  }
  if (m_e > kCasasMaximas) {
    m_m = RoundDivide(m_m, Pow10(m_e - kCasasMaximas), TRoundingMode::HalfEven);
    m_e = kCasasMaximas;
  }
}

TDecimal TDecimal::DeTexto(std::string_view texto)
{
  return Le(texto).value_or(TDecimal());
}

std::optional<TDecimal> TDecimal::Le(std::string_view texto)
{
  const std::string t = TiraPontos(texto);
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negativo = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
  Int128 m = 0;
  int casas = 0;
  bool virgula = false, digito = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      if (!Multiplica(m, 10, m)) return std::nullopt;
      m += c - '0';
      digito = true;
      if (virgula && ++casas > kCasasMaximas) return std::nullopt;
    } else if (c == ',' && !virgula) {
      virgula = true;
    } else if (c == ' ' || c == '\t') {
      for (; i < t.size(); ++i)
        if (t[i] != ' ' && t[i] != '\t') return std::nullopt;
      break;
    } else {
      return std::nullopt;
    }
  }
  if (!digito) return std::nullopt;
  return De(negativo ? -m : m, casas);
}

TDecimal TDecimal::Arredonda(int casas) const noexcept
{
  if (!m_ok || m_e <= casas) return *this;
  return De(RoundDivide(m_m, Pow10(m_e - casas), TRoundingMode::HalfEven), casas);
}

Currency TDecimal::Moeda() const
{
  if (!m_ok) throw EConvertError("TDecimal: an undefined value has no amount");
  const TDecimal r = Arredonda(4);
  Int128 raw;
  if (!Multiplica(r.m_m, Pow10(4 - r.m_e), raw) || raw > INT64_MAX || raw < INT64_MIN)
    throw EConvertError("TDecimal: " + Texto() + " is beyond an amount");
  return Currency::FromRaw(static_cast<int64_t>(raw));
}

std::string TDecimal::Texto() const
{
  if (!m_ok) return "NaN";
  Int128 v = m_m < 0 ? -m_m : m_m;
  std::string digitos;
  do {
    digitos.insert(digitos.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v > 0);
  while (static_cast<int>(digitos.size()) <= m_e) digitos.insert(digitos.begin(), '0');
  if (m_e > 0) digitos.insert(digitos.end() - m_e, '.');
  return (m_m < 0 ? "-" : "") + digitos;
}

TDecimal operator+(const TDecimal& a, const TDecimal& b) noexcept
{
  if (!a.m_ok || !b.m_ok) return TDecimal::Indefinido();
  Int128 ma = a.m_m, mb = b.m_m, s;
  int e;
  if (!Alinha(ma, a.m_e, mb, b.m_e, e) || __builtin_add_overflow(ma, mb, &s)) return TDecimal::Indefinido();
  return TDecimal::De(s, e);
}

TDecimal TDecimal::operator-() const noexcept
{
  TDecimal d = *this;
  d.m_m = -d.m_m;
  return d;
}

TDecimal operator-(const TDecimal& a, const TDecimal& b) noexcept
{
  return a + (-b);
}

TDecimal operator*(const TDecimal& a, const TDecimal& b) noexcept
{
  if (!a.m_ok || !b.m_ok) return TDecimal::Indefinido();
  Int128 p;
  if (!Multiplica(a.m_m, b.m_m, p)) return TDecimal::Indefinido();
  return TDecimal::De(p, a.m_e + b.m_e);
}

TDecimal operator/(const TDecimal& a, const TDecimal& b) noexcept
{
  if (!a.m_ok || !b.m_ok || b.m_m == 0) return TDecimal::Indefinido();
  // a/b to 10 places: (a.m * 10^(10 + b.e - a.e)) / b.m, the power moved to the divisor when negative.
  const int k = kCasasDivisao + b.m_e - a.m_e;
  Int128 n = a.m_m, d = b.m_m;
  if (k >= 0 ? !Multiplica(n, Pow10(k), n) : !Multiplica(d, Pow10(-k), d)) return TDecimal::Indefinido();
  return TDecimal::De(RoundDivide(n, d, TRoundingMode::HalfEven), kCasasDivisao);
}

bool operator==(const TDecimal& a, const TDecimal& b) noexcept
{
  if (!a.m_ok || !b.m_ok) return false;
  Int128 ma = a.m_m, mb = b.m_m;
  int e;
  if (!Alinha(ma, a.m_e, mb, b.m_e, e)) return false;
  return ma == mb;
}

bool operator<(const TDecimal& a, const TDecimal& b) noexcept
{
  if (!a.m_ok || !b.m_ok) return false;
  Int128 ma = a.m_m, mb = b.m_m;
  int e;
  if (!Alinha(ma, a.m_e, mb, b.m_e, e)) {
    // Beyond 38 digits at the common scale: the one with more whole digits is the larger in size.
    const TDecimal da = a.Arredonda(0), db = b.Arredonda(0);
    return da.m_m < db.m_m;
  }
  return ma < mb;
}
