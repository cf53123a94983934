#include "core/screens/uRotinasGerais.h"

#include "platform/rtl/StringList.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

std::vector<TUPDATETABELAS> UpdateTabelas;

void LimpaUpdateTabelas() noexcept { UpdateTabelas.clear(); }

void ApagaItemVendaPDV(const std::string& arquivo, const std::string& secao)
{
  TMemIniFile ini(arquivo);
  ini.EraseSection(secao);
  ini.WriteInteger("VendaPDV", "RECORDCOUNT", ini.ReadInteger("VendaPDV", "RECORDCOUNT", -1) - 1);
  ini.UpdateFile();
}

void CopiaIni(const TMemIniFile& origem, TMemIniFile& destino)
{
  TStringList secoes;
  origem.ReadSections(secoes);
  for (int i = 0; i < secoes.Count(); ++i) {
    TStringList chaves;
    origem.ReadSection(secoes[i], chaves);
    for (int j = 0; j < chaves.Count(); ++j)
      destino.WriteString(secoes[i], chaves[j], origem.ReadString(secoes[i], chaves[j], ""));
  }
}

bool TestaPing(const std::string& host) noexcept
{
  if (host == "127.0.0.1") return true;
  try {
    addrinfo dica{};
    dica.ai_family = AF_INET;
    addrinfo* enderecos = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &dica, &enderecos) != 0 || !enderecos) return false;
    sockaddr_in destino{};
    std::memcpy(&destino, enderecos->ai_addr, sizeof destino);
    freeaddrinfo(enderecos);

    // An echo socket without special rights (the system fills the identifier and the checksum);
    // where the system refuses it, a raw socket when the program may open one.
    bool bruto = false;
    int s = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (s < 0) {
      s = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
      bruto = true;
    }
    if (s < 0) return false;
    struct TFecha {
      int s;
      ~TFecha() { close(s); }
    } fecha{s};
    unsigned char pacote[sizeof(icmphdr) + 8] = {};
    auto* cab = reinterpret_cast<icmphdr*>(pacote);
    cab->type = ICMP_ECHO;
    cab->un.echo.sequence = htons(1);
    std::memcpy(pacote + sizeof(icmphdr), "QUELVAR!", 8);
    const uint16_t id = static_cast<uint16_t>(getpid() & 0xFFFF);
    if (bruto) {
      cab->un.echo.id = htons(id);
      uint32_t soma = 0;
      for (size_t i = 0; i < sizeof pacote; i += 2) soma += static_cast<uint32_t>(pacote[i] << 8 | pacote[i + 1]);
      while (soma >> 16) soma = (soma & 0xFFFF) + (soma >> 16);
      cab->checksum = htons(static_cast<uint16_t>(~soma));
    }
    if (sendto(s, pacote, sizeof pacote, 0, reinterpret_cast<sockaddr*>(&destino), sizeof destino) < 0) return false;

    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (;;) {
      const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
      if (resta.count() <= 0) return false;
      pollfd p{s, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(resta.count())) <= 0) return false;
      unsigned char resposta[1500];
      sockaddr_in origem{};
      socklen_t tamanho = sizeof origem;
      const ssize_t n = recvfrom(s, resposta, sizeof resposta, 0, reinterpret_cast<sockaddr*>(&origem), &tamanho);
      if (n > 0 && origem.sin_addr.s_addr != destino.sin_addr.s_addr) continue;
      // A raw socket gives the IP header first and every echo message of the machine.
      const ssize_t inicio = bruto && n > 0 ? (resposta[0] & 0x0F) * 4 : 0;
      if (n < inicio + static_cast<ssize_t>(sizeof(icmphdr))) continue;
      const auto* r = reinterpret_cast<const icmphdr*>(resposta + inicio);
      if (r->type != ICMP_ECHOREPLY || ntohs(r->un.echo.sequence) != 1 || (bruto && ntohs(r->un.echo.id) != id)) continue;
      if (n > inicio + static_cast<ssize_t>(sizeof(icmphdr))) return true;
    }
  } catch (...) {
    return false;
  }
}
