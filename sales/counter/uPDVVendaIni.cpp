// The sale-in-progress file VendaPDV.ini beside the executable: written as the sale grows, so that a
// sale cut short by a crash is taken up again at the next opening.

#include "sales/counter/uPDVLogic.h"

#include "sales/counter/uPDVVendaIniLeitura.h"

#include "core/documents/uConsultasVenda.h"
#include "core/screens/uRotinasGerais.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr const char* kSecao = "VendaPDV";
constexpr const char* kPrefixoItem = "ITEM==";

std::string NomeExecutavel() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
}

// The file's bytes, at most a little over what the reader accepts.
std::string LeArquivo(const std::string& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw EFOpenError("Não foi possível abrir o arquivo " + arquivo + ".");
  std::string bytes(1024 * 1024 + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

}  // namespace

void TfrmPDVLogic::GravaClienteVendaPDV() {
  TMemIniFile ini(ArquivoVendaPDV());
  EscreveClienteVendaPDV(ini);
  ini.UpdateFile();
}

void TfrmPDVLogic::EscreveClienteVendaPDV(TMemIniFile& ini) {
  ini.WriteInteger(kSecao, "IDPESSOA", InteiroCampo(cdsNF, "IDPESSOAS"));
  ini.WriteString(kSecao, "NOME", TextoCampoNF("NOMEPESSOA"));
  ini.WriteString(kSecao, "CPFCNPJ", TextoCampoNF("CNPJDIGITADO"));
}

void TfrmPDVLogic::GravaModeloVendaPDV() {
  TIniFile ini(ArquivoVendaPDV());
  ini.WriteString(kSecao, "MODELO", TextoCampoNF("MODELO"));
}

void TfrmPDVLogic::GravaItemVendaPDV() {
  // One write of the file for the item and the sale's keys: a long sale, or one taken up again,
  // does not write the whole file once for every key.
  TMemIniFile ini(ArquivoVendaPDV());
  EscreveClienteVendaPDV(ini);
  ini.WriteString(kSecao, "MODELO", m_tela.Modelo);
  // The row being added is not among the dataset's rows yet.
  ini.WriteInteger(kSecao, "RECORDCOUNT", cdsProdutosNF.RecordCount() + 1);
  const std::string secao = kPrefixoItem + std::to_string(InteiroCampo(cdsProdutosNF, "IDORDEM"));
  ini.WriteInteger(secao, "IDPRODUTO", InteiroCampo(cdsProdutosNF, "CODIGOPRODUTO"));
  ini.WriteString(secao, "QUANTIDADE", CurrToStr(ValorCampo(cdsProdutosNF, "QUANTIDADE")));
  ini.WriteString(secao, "VALORUNITARIO", CurrToStr(ValorCampo(cdsProdutosNF, "VALORUNITARIO")));
  ini.WriteString(secao, "VALORTOTAL", CurrToStr(ValorCampo(cdsProdutosNF, "VALORTOTAL")));
  ini.WriteString(secao, "DESCONTO", CurrToStr(ValorCampo(cdsProdutosNF, "DESCONTOS")));
  ini.UpdateFile();
}

void TfrmPDVLogic::CarregaVendaPDV() {
  const std::string arquivo = ArquivoVendaPDV();
  const std::string velho = IncludeTrailingPathDelimiter(ExecutableDir()) + "VendaPDV_OLD.ini";
  std::error_code ec;
  const int copias = m_ctx.ContaProcessos ? m_ctx.ContaProcessos() : ContaProcessosPorNome(NomeExecutavel());
  if (copias != 1 || !m_terminal.AbrePdvComItens || !std::filesystem::exists(arquivo, ec)) return;
  TLeituraVendaPDV leitura;
  try {
    leitura = LeVendaPDV(LeArquivo(arquivo));
    // A file that names a document already in the base was left after that sale was recorded: the
    // sale is not taken up again.
    if (leitura.Venda.IDNF > 0) {
      db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
      q.SQL("SELECT 1 FROM NF WHERE CODIGO = :C");
      q.ParamByName("C").AsInteger(leitura.Venda.IDNF);
      q.Open();
      if (!q.Eof()) {
        std::filesystem::remove(arquivo, ec);
        return;
      }
    }
    ConfereVendaPDV(leitura);
  } catch (const std::exception& e) {
    Mostra(eMSG::MSG_ERR, "Não foi possível retomar a venda interrompida.", e.what());
    return;
  }
  if (!leitura.Problemas.empty()) {
    RecusaVendaPDV(arquivo, leitura.Problemas);
    return;
  }
  // The file moves aside as it stands (the take-up writes a new one as the items come back), so that
  // a take-up that fails keeps its very bytes for a person.
  std::filesystem::remove(velho, ec);
  std::filesystem::rename(arquivo, velho, ec);
  if (ec) {
    Mostra(eMSG::MSG_ERR, "Não foi possível retomar a venda interrompida.", ec.message());
    return;
  }
  if (!std::filesystem::exists(velho, ec)) return;
  IniExists = true;
  m_tela.edResumo = "Atenção. Carregando itens do arquivo ini. Aguarde...";
  const TVendaPDVArquivo& venda = leitura.Venda;
  std::vector<std::string> problemas;
  try {
    cdsNF.FieldByName("IDPESSOAS").AsInteger(venda.IDPessoa);
    cdsNF.FieldByName("NOMEPESSOA").AsString(venda.Nome);
    if (venda.IDPessoa > 0) {
      m_tela.lbCliente = "Cliente: " + venda.Nome;
      m_tela.lbCpf = LinhaDocumento(venda.CpfCnpj);
    } else if (venda.IDPessoa == 0 && !venda.Nome.empty()) {
      // The consumer's sale shows his lines as its first item showed them.
      m_tela.lbCliente = "Cliente: " + venda.Nome;
      m_tela.lbCpf = LinhaDocumento(venda.CpfCnpj);
    }
    if (!venda.Modelo.empty()) m_tela.Modelo = venda.Modelo;
    BuscaModelo(venda.IDPessoa);

    // Only the item sections the file has, in the order of their numbers; RECORDCOUNT counts
    // cancelled rows too and is no bound.
    for (const TItemVendaPDV& item : venda.Itens) {
      // The item is searched and priced again by its product's rules: the file is plain text that
      // anyone can edit, so its price stands only where a supervisor would let a typed one stand.
      m_tela.edCodProduto = std::to_string(item.IDProduto);
      m_tela.edQuantidadeProduto = item.Quantidade;
      Variavel.DESCONTO = item.Desconto;
      if (!PesquisaProduto(true)) continue;
      const Currency preco = LeCaixa(m_tela.edUnitarioProduto);
      if (item.ValorUnitario > Currency() && item.ValorUnitario != preco &&
          Permissao(21, "Para modificar valores no PDV é necessário ter permissão.")) {
        m_tela.edUnitarioProduto = FormatCurr("#,####0.0000", item.ValorUnitario);
        m_tela.edTotalProduto = FormatCurr("#,##0.00", TotalEntrada(LeCaixa(m_tela.edQuantidadeProduto), item.ValorUnitario));
      }
      const int antes = cdsProdutosNF.RecordCount();
      SelecionaProduto(false);
      m_tela.edResumo = "Atenção. Carregando itens do arquivo ini. Aguarde...";
      // A product found but refused by its own checks (no price, stock, rights) would leave the sale
      // short of an item the cashier does not see is missing.
      const std::string linha = "Linha " + std::to_string(item.Linha) + ": o produto " + std::to_string(item.IDProduto);
      if (cdsProdutosNF.RecordCount() == antes)
        problemas.push_back(linha + " não entrou na venda.");
      else if (cdsProdutosNF.ValueAt(cdsProdutosNF.RecordCount(), "VALORUNITARIO").AsCurrency().IsZero())
        problemas.push_back(linha + " entraria na venda com valor 0,00.");
    }
  } catch (const std::exception& e) {
    problemas.push_back(std::string("A retomada parou com o erro: ") + e.what());
  }
  if (!problemas.empty()) {
    // Nothing of the sale stays half taken up: the counter starts empty and the file waits for a person.
    NovaVenda();
    std::filesystem::remove(arquivo, ec);
    RecusaVendaPDV(velho, problemas);
    IniExists = false;
    return;
  }
  std::filesystem::remove(velho, ec);
  IniExists = false;
  m_tela.edResumo = "CAIXA LIBERADO";
}

void TfrmPDVLogic::ConfereVendaPDV(TLeituraVendaPDV& leitura) {
  const TVendaPDVArquivo& v = leitura.Venda;
  if (v.IDPessoa > 0) {
    db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
    q.SQL("SELECT 1 FROM PESSOAS WHERE CODIGO = :C");
    q.ParamByName("C").AsInteger(v.IDPessoa);
    q.Open();
    if (q.Eof())
      leitura.Problemas.push_back("Linha " + std::to_string(v.LinhaPessoa) + ": o cliente " + std::to_string(v.IDPessoa) +
                                  " não está cadastrado.");
  }
  if (!v.Modelo.empty() && !(fdqModelo.Active() && fdqModelo.Locate("MODELO", {Variant(v.Modelo)})))
    leitura.Problemas.push_back("Linha " + std::to_string(v.LinhaModelo) + ": o modelo \"" + v.Modelo +
                                "\" não está entre os modelos da empresa.");
}

void TfrmPDVLogic::RecusaVendaPDV(const std::string& arquivo, const std::vector<std::string>& problemas) {
  // Kept for a person to look at: renamed, never deleted, under a name no later take-up reads.
  const std::string pasta = IncludeTrailingPathDelimiter(ExecutableDir());
  std::string guardado = pasta + "VendaPDV_RECUSADA_" + FormatDateTime("yyyymmdd_hhnnss", Now()) + ".ini";
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(guardado, ec); ++n)
    guardado = pasta + "VendaPDV_RECUSADA_" + FormatDateTime("yyyymmdd_hhnnss", Now()) + "_" + std::to_string(n) + ".ini";
  std::filesystem::rename(arquivo, guardado, ec);
  std::string detalhes;
  for (const std::string& p : problemas) detalhes += (detalhes.empty() ? "" : "\n") + p;
  const std::string nome = std::filesystem::path(guardado).filename().string();
  Mostra(eMSG::MSG_ERR,
         ec ? "A venda interrompida não foi retomada: o arquivo VendaPDV.ini tem dados inválidos e não pôde ser "
              "renomeado (" + ec.message() + ")."
            : "A venda interrompida não foi retomada: o arquivo VendaPDV.ini tem dados inválidos. Ele foi guardado como " +
                  nome + " para conferência.",
         detalhes);
  if (m_ctx.Mensagem) m_ctx.Mensagem->GravaLog("VendaPDV.ini recusado", nome + "\n" + detalhes);
}
