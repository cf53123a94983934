// The search kinds of finance the program has screens for: the company's bank accounts and its PIX
// keys, with what a choice hands the sale screens, the invoice and the PIX charge.

#include "registers/search/uBuscasFinanceiro.h"

#include "registers/search/uBuscasKinds.h"

#include "platform/rtl/SysUtils.h"

#include <functional>
#include <map>

namespace {

using namespace buscas;
using R = TTipoRetorno;

constexpr const char* kPrefixoPIX = "DadosPIX.";
constexpr const char* kIDBanco = "Variavel.IDBANCO";

std::string Texto(const db::ClientDataSet& l, const char* coluna)
{
  const Variant v = Valor(l, coluna);
  return v.IsNull() ? std::string() : v.AsString();
}

int Inteiro(const db::ClientDataSet& l, const char* coluna)
{
  const Variant v = Valor(l, coluna);
  return v.IsNull() ? 0 : v.AsInteger();
}

// The chosen key into the program's PIX record, as the charge routines read it: the receiver's and
// the company's names cut to 12 characters and their cities to 8 (what the static code has room
// for), no provider read as 0, and a duration that is no whole number as the usual 5 minutes.
void EscreveDadosPIX(const db::ClientDataSet& l, std::vector<TEscrita>& e)
{
  auto campo = [&e](const char* nome, Variant valor) {
    e.push_back({TTipoEscrita::Campo, std::string(kPrefixoPIX) + nome, std::move(valor)});
  };
  campo("IDBANCO_PIX", Inteiro(l, "ID"));
  campo("PSP", Inteiro(l, "TIPOPSP"));
  campo("TIPOCHAVEPIX", Inteiro(l, "TIPOCHAVE"));
  campo("CHAVEPIX", Texto(l, "CHAVEPIX"));
  campo("IDBANCO", Inteiro(l, "IDBANCO"));
  campo("RECEBEDOR_NOME", Copy(Texto(l, "NOMERECEBEDOR"), 1, 12));
  campo("RECEBEDOR_CEP", Texto(l, "CEPRECEBEDOR"));
  campo("RECEBEDOR_CIDADE", Copy(Texto(l, "CIDADERECEBEDOR"), 1, 8));
  campo("RECEBEDOR_UF", Texto(l, "UFRECEBEDOR"));
  campo("CNPJ", Texto(l, "CNPJ"));
  campo("RAZAO", Copy(Texto(l, "RAZAOSOCIAL"), 1, 12));
  campo("CIDADE", Copy(Texto(l, "CIDADE"), 1, 8));
  campo("BANCO", Texto(l, "BANCONOME"));
  campo("DURACAO_PIX", StrToIntDef(Trim(Texto(l, "DURACAOPIX")), 5));
}

// How each field of the PIX record takes a value a choice wrote.
const std::map<std::string, std::function<void(TDadosPIX&, const Variant&)>>& SetoresPIX()
{
  static const std::map<std::string, std::function<void(TDadosPIX&, const Variant&)>> setores = [] {
    std::map<std::string, std::function<void(TDadosPIX&, const Variant&)>> s;
    auto inteiro = [](int TDadosPIX::*membro) {
      return [membro](TDadosPIX& d, const Variant& v) { d.*membro = v.IsNull() ? 0 : v.AsInteger(); };
    };
    auto texto = [](std::string TDadosPIX::*membro) {
      return [membro](TDadosPIX& d, const Variant& v) { d.*membro = v.IsNull() ? std::string() : v.AsString(); };
    };
    s["IDBANCO_PIX"] = inteiro(&TDadosPIX::IDBANCO_PIX);
    s["PSP"] = inteiro(&TDadosPIX::PSP);
    s["TIPOCHAVEPIX"] = inteiro(&TDadosPIX::TIPOCHAVEPIX);
    s["IDBANCO"] = inteiro(&TDadosPIX::IDBANCO);
    s["DURACAO_PIX"] = inteiro(&TDadosPIX::DURACAO_PIX);
    s["CHAVEPIX"] = texto(&TDadosPIX::CHAVEPIX);
    s["RECEBEDOR_NOME"] = texto(&TDadosPIX::RECEBEDOR_NOME);
    s["RECEBEDOR_CEP"] = texto(&TDadosPIX::RECEBEDOR_CEP);
    s["RECEBEDOR_CIDADE"] = texto(&TDadosPIX::RECEBEDOR_CIDADE);
    s["RECEBEDOR_UF"] = texto(&TDadosPIX::RECEBEDOR_UF);
    s["CNPJ"] = texto(&TDadosPIX::CNPJ);
    s["RAZAO"] = texto(&TDadosPIX::RAZAO);
    s["CIDADE"] = texto(&TDadosPIX::CIDADE);
    s["BANCO"] = texto(&TDadosPIX::BANCO);
    return s;
  }();
  return setores;
}

// The columns of the PIX key list that serve the charge only.
std::vector<TColunaBusca> ColunasChavePix()
{
  // As wide as the window together: key, bank, provider, kind of key, company, CNPJ, city, active.
  std::vector<TColunaBusca> c = {{.Campo = "CHAVEPIX", .Largura = 170},   {.Campo = "BANCONOME", .Largura = 110},
                                 {.Campo = "TIPOPSP", .Largura = 40},     {.Campo = "TIPOCHAVE", .Largura = 75},
                                 {.Campo = "RAZAOSOCIAL", .Largura = 140},
                                 {.Campo = "CNPJ", .Largura = 115, .Mascara = TMascaraBusca::CPFCNPJ},
                                 {.Campo = "CIDADE", .Largura = 90},      {.Campo = "ATIVO", .Largura = 40}};
  for (const char* oculta : {"ID", "IDBANCO", "ATIVOPIX", "NOMERECEBEDOR", "CIDADERECEBEDOR", "CEPRECEBEDOR",
                             "UFRECEBEDOR", "DURACAOPIX"})
    c.push_back({.Campo = oculta, .Visivel = false});
  return c;
}

} // namespace

std::optional<int> IDBancoEscolhido(const TSelecaoBusca& s)
{
  for (const TEscrita& e : s.Escritas)
    if (e.Tipo == TTipoEscrita::Campo && e.Destino == kIDBanco) return e.Valor.IsNull() ? 0 : e.Valor.AsInteger();
  return std::nullopt;
}

bool RecebeDadosPIX(const TSelecaoBusca& s, TDadosPIX& dados)
{
  const std::string prefixo = kPrefixoPIX;
  bool recebeu = false;
  for (const TEscrita& e : s.Escritas) {
    if (e.Tipo != TTipoEscrita::Campo || e.Destino.rfind(prefixo, 0) != 0) continue;
    const auto it = SetoresPIX().find(e.Destino.substr(prefixo.size()));
    if (it == SetoresPIX().end()) continue;
    it->second(dados, e.Valor);
    recebeu = true;
  }
  return recebeu;
}

void RegistraBuscasFinanceiro()
{
  using T = TTipoBusca;

  RegistraBusca(T::tBancos, {
      "Consulta de Bancos",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT * FROM BANCO B WHERE B.DESCRICAO LIKE :PARAM", {{"PARAM", Contem(c.Texto)}}};
      },
      {{.Campo = "DESCRICAO", .Largura = 300}},
      false,
      {{R::trPDVNovo, Efeito("frmPDV", {CampoInteiro(kIDBanco, "CODIGO")})},
       {R::trNOTAFISCAL, Efeito("frmNF", {CampoInteiro(kIDBanco, "CODIGO")})}}});

  RegistraBusca(T::tbChavePix, {
      "Selecione a Chave PIX",
      [](const TContextoBusca& c) {
        std::string sql =
            "SELECT\n"
            "   BANCO_PIX.CHAVEPIX,\n"
            "   BANCO_PIX.BANCONOME,\n"
            "   BANCO_PIX.TIPOPSP,\n"
            "   BANCO_PIX.TIPOCHAVE,\n"
            "   BANCO_PIX.IDBANCO,\n"
            "   BANCO_PIX.ATIVO AS ATIVOPIX,\n"
            "   BANCO_PIX.UFRECEBEDOR,\n"
            "   BANCO_PIX.NOMERECEBEDOR,\n"
            "   BANCO_PIX.CIDADERECEBEDOR,\n"
            "   BANCO_PIX.CEPRECEBEDOR,\n"
            "   BANCO_PIX.DURACAOPIX,\n"
            "   BANCO_PIX.ID,\n"
            "   E.RAZAOSOCIAL, E.CNPJ, C.CIDADE,\n"
            "   CASE WHEN BANCO_PIX.ATIVO = 1 THEN 'Sim' ELSE 'Não' END AS ATIVO\n"
            "FROM BANCO_PIX\n"
            "  INNER JOIN BANCO B ON (BANCO_PIX.IDBANCO = B.CODIGO)\n"
            "  INNER JOIN EMPRESA E ON (B.EMPRESA = E.CODIGO)\n"
            "  INNER JOIN CIDADE C ON (E.CIDADE = C.CODIGO)\n"
            "WHERE (BANCO_PIX.CHAVEPIX LIKE (:PARAM) OR (BANCO_PIX.BANCONOME LIKE (:PARAM)))\n"
            " AND BANCO_PIX.IDEMPRESA = :EMPRESA\n";
        // The sale and settlement screens charge through active keys only; the stand-alone charge
        // may still use a key put aside.
        if (c.Retorno == R::trPixNF) sql += " AND BANCO_PIX.ATIVO = 1\n";
        return TConsultaBusca{std::move(sql), {{"PARAM", Contem(c.Texto)}, {"EMPRESA", c.Empresa}}};
      },
      ColunasChavePix(),
      false,
      {{R::trPix, {"frmPix",
                   [](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
                     e.push_back({TTipoEscrita::Texto, "edChavePix", Texto(l, "CHAVEPIX")});
                     e.push_back({TTipoEscrita::Texto, "lbBanco", "BANCO : " + Texto(l, "BANCONOME")});
                     e.push_back({TTipoEscrita::Texto, "lbNomeRazao", "RAZAO SOCIAL : " + Texto(l, "RAZAOSOCIAL")});
                     e.push_back({TTipoEscrita::Texto, "lbCPFCNPJ", "CNPJ : " + Texto(l, "CNPJ")});
                     EscreveDadosPIX(l, e);
                   }}},
       {R::trPixNF, {"DadosPIX", EscreveDadosPIX}}}});
}
