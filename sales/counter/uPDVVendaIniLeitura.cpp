#include "sales/counter/uPDVVendaIniLeitura.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>

namespace {

constexpr size_t kTamanhoMaximo = 1024 * 1024;
constexpr size_t kItensMaximos = 5000;
constexpr std::string_view kPrefixoItem = "ITEM==";

std::string_view Apara(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool Igual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

bool Digitos(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits only, within an int.
std::optional<int> Inteiro(std::string_view s) {
  if (!Digitos(s) || s.size() > 10) return std::nullopt;
  int64_t v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  if (v > INT32_MAX) return std::nullopt;
  return static_cast<int>(v);
}

// "123" or "123,4567": the form the counter writes amounts and quantities in.
std::optional<Currency> Decimal(std::string_view s, int64_t maximo) {
  const size_t virgula = s.find(',');
  const std::string_view inteira = s.substr(0, virgula);
  const std::string_view fracao = virgula == std::string_view::npos ? std::string_view() : s.substr(virgula + 1);
  if (!Digitos(inteira) || (virgula != std::string_view::npos && (!Digitos(fracao) || fracao.size() > 4))) return std::nullopt;
  const size_t zeros = inteira.find_first_not_of('0');
  const std::string_view significativa = zeros == std::string_view::npos ? std::string_view() : inteira.substr(zeros);
  if (significativa.size() > 12) return std::nullopt;
  int64_t unidades = 0;
  for (char c : significativa) unidades = unidades * 10 + (c - '0');
  if (unidades > maximo) return std::nullopt;
  std::string texto(significativa.empty() ? "0" : significativa);
  if (!fracao.empty()) texto += "." + std::string(fracao);
  return Currency::Parse(texto);
}

std::string Linha(int n) { return "Linha " + std::to_string(n) + ": "; }

}  // namespace

TLeituraVendaPDV LeVendaPDV(std::string_view bytes) {
  TLeituraVendaPDV r;
  auto problema = [&r](int linha, const std::string& texto) { r.Problemas.push_back(Linha(linha) + texto); };
  if (bytes.size() > kTamanhoMaximo) {
    r.Problemas.push_back("O arquivo tem " + std::to_string(bytes.size()) + " bytes, acima do limite de 1 MB.");
    return r;
  }
  if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
    r.Problemas.push_back("O arquivo está gravado em UTF-16; o PDV grava e lê texto ANSI (Windows-1252).");
    return r;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    r.Problemas.push_back("O arquivo tem bytes nulos: não é um texto ANSI (Windows-1252).");
    return r;
  }
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);

  std::map<int, TItemVendaPDV> itens;
  // The items whose quantity was refused: told once, not again as missing.
  std::map<int, bool> quantidadeRecusada;
  enum class TSecao { Nenhuma, Venda, Item, Outra } secao = TSecao::Nenhuma;
  TItemVendaPDV* item = nullptr;
  int numero = 0;
  size_t inicio = 0;
  while (inicio <= bytes.size()) {
    size_t fim = bytes.find('\n', inicio);
    if (fim == std::string_view::npos) fim = bytes.size();
    const std::string_view linha = Apara(bytes.substr(inicio, fim - inicio));
    inicio = fim + 1;
    ++numero;
    if (linha.empty() || linha.front() == ';' || linha.front() == '#') continue;
    if (linha.front() == '[') {
      item = nullptr;
      if (linha.back() != ']') {
        problema(numero, "seção sem o ']' que a fecha.");
        secao = TSecao::Outra;
        continue;
      }
      const std::string_view nome = Apara(linha.substr(1, linha.size() - 2));
      if (Igual(nome, "VendaPDV")) {
        secao = TSecao::Venda;
      } else if (nome.size() >= kPrefixoItem.size() && Igual(nome.substr(0, kPrefixoItem.size()), kPrefixoItem)) {
        secao = TSecao::Item;
        const std::optional<int> n = Inteiro(nome.substr(kPrefixoItem.size()));
        if (!n || *n < 1) {
          problema(numero, "seção [" + std::string(nome) + "] sem um número de item de 1 a 2147483647.");
          secao = TSecao::Outra;
        } else if (itens.count(*n)) {
          problema(numero, "a seção [" + std::string(nome) + "] aparece mais de uma vez.");
          secao = TSecao::Outra;
        } else if (itens.size() >= kItensMaximos) {
          problema(numero, "o arquivo passa de " + std::to_string(kItensMaximos) + " itens.");
          return r;
        } else {
          item = &itens[*n];
          item->Linha = numero;
          item->Ordem = *n;
        }
      } else {
        secao = TSecao::Outra;
      }
      continue;
    }
    const size_t igual = linha.find('=');
    if (igual == std::string_view::npos) {
      problema(numero, "linha que não é seção nem chave=valor.");
      continue;
    }
    const std::string_view chave = Apara(linha.substr(0, igual)), valor = Apara(linha.substr(igual + 1));
    const std::string texto(valor);
    if (secao == TSecao::Venda) {
      if (Igual(chave, "IDNF") || Igual(chave, "IDPESSOA") || Igual(chave, "RECORDCOUNT")) {
        // A sale taken up without a customer writes -1, the reader's own default.
        const std::optional<int> n = Igual(chave, "IDPESSOA") && valor == "-1" ? std::optional<int>(-1) : Inteiro(valor);
        if (!n) {
          problema(numero, std::string(chave) + " \"" + texto + "\" não é um número inteiro.");
          continue;
        }
        if (Igual(chave, "IDNF")) r.Venda.IDNF = *n;
        if (Igual(chave, "IDPESSOA")) {
          r.Venda.IDPessoa = *n;
          r.Venda.LinhaPessoa = numero;
        }
        if (Igual(chave, "RECORDCOUNT")) r.Venda.RecordCount = *n;
      } else if (Igual(chave, "NOME")) {
        r.Venda.Nome = texto;
      } else if (Igual(chave, "CPFCNPJ")) {
        r.Venda.CpfCnpj = texto;
      } else if (Igual(chave, "MODELO")) {
        r.Venda.Modelo = texto;
        r.Venda.LinhaModelo = numero;
      }
    } else if (secao == TSecao::Item && item) {
      if (Igual(chave, "IDPRODUTO")) {
        const std::optional<int> n = Inteiro(valor);
        if (!n || *n < 1)
          problema(numero, "IDPRODUTO \"" + texto + "\" não é um código de produto.");
        else
          item->IDProduto = *n;
      } else if (Igual(chave, "QUANTIDADE")) {
        const std::optional<Currency> q = Decimal(valor, kQuantidadeMaximaVendaPDV);
        if (!q || q->IsZero()) {
          quantidadeRecusada[item->Ordem] = true;
          problema(numero, !q ? "QUANTIDADE \"" + texto + "\" não é uma quantidade como o PDV a grava (\"2\" ou \"1,5\", até " +
                                    std::to_string(kQuantidadeMaximaVendaPDV) + ")."
                              : "QUANTIDADE \"" + texto + "\": o item precisa de uma quantidade acima de zero.");
        } else {
          item->Quantidade = texto;
        }
      } else if (Igual(chave, "VALORUNITARIO") || Igual(chave, "VALORTOTAL") || Igual(chave, "DESCONTO")) {
        const std::optional<Currency> v = Decimal(valor, kValorMaximoVendaPDV);
        if (!v) {
          problema(numero, std::string(chave) + " \"" + texto + "\" não é um valor como o PDV o grava (\"8\" ou \"8,50\").");
        } else if (Igual(chave, "VALORUNITARIO")) {
          item->ValorUnitario = *v;
        } else if (Igual(chave, "DESCONTO")) {
          item->Desconto = *v;
        }
      }
    }
  }
  for (auto& [n, i] : itens) {
    if (i.IDProduto == 0) {
      problema(i.Linha, "o item [ITEM==" + std::to_string(n) + "] não tem IDPRODUTO.");
      continue;
    }
    if (i.Quantidade.empty()) {
      if (!quantidadeRecusada[n]) problema(i.Linha, "o item [ITEM==" + std::to_string(n) + "] não tem QUANTIDADE.");
      continue;
    }
    r.Venda.Itens.push_back(i);
  }
  return r;
}
