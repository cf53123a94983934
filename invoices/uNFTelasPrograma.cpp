#include "invoices/uNFTelasPrograma.h"
#include "invoices/uCEST.h"
#include "invoices/uLancaTributacao.h"

#include "core/payments/uCreditoCliente.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/documents/uIdentificaConsumidor.h"
#include "core/screens/uMensagemLogic.h"
#include "core/documents/uMovimentaEstoque.h"
#include "core/payments/uRotinasPIX.h"

#include "registers/products/uProdutos.h"
#include "registers/products/uProdutosSeleciona.h"

namespace {

// The product register's pick for the invoice: the chosen code goes into the products line.
class TRecebeProdutoNF : public IRecebeProduto {
public:
  explicit TRecebeProdutoNF(std::string& codigo) : m_codigo(codigo) {}
  Variant Le(std::string_view nome) const override
  {
    return nome == "dbedCodigoProduto" ? Variant(m_codigo) : Variant();
  }
  void Escreve(std::string_view nome, const Variant& valor) override
  {
    if (nome == "dbedCodigoProduto")
      m_codigo = valor.IsNull() ? std::string() : valor.AsString();
  }
  bool Visivel(std::string_view nome) const override { return nome == "dbedQntProduto"; }
  void Foca(std::string_view) override {}
  Variant Chama(std::string_view, const std::vector<Variant>&) override { return {}; }

private:
  std::string& m_codigo;
};

} // namespace

void LigaTelasPrograma(TNFContexto& nf, const TNFProgramaTelas& p)
{
  TNFTelas& t = nf.Telas;
  if (p.Cadastro.dm && p.Cadastro.Mensagem && p.Cadastro.Relatorio)
    t.PesquisaProduto = [cadastro = p.Cadastro](bool saida, std::string& codigo) {
      TRecebeProdutoNF recebe(codigo);
      return MostraProdutos(nullptr, cadastro, "P",
                            saida ? produtos::TTipoRetorno::trpNFProdutoSaida
                                  : produtos::TTipoRetorno::trpNFProdutoEntrada,
                            &recebe);
    };
  if (p.Mensagem && nf.dm)
    t.IdentificaConsumidor = [dm = nf.dm, mensagem = p.Mensagem, padroes = p.Padroes] {
      TIDENTIFICAPESSOA r;
      TFDConnectionMorv conexao(*dm);
      TIdentificaConsumidor(conexao, *mensagem, padroes)
          .IdentificaConsumidorVenda(false, static_cast<int>(TTelaIdentificacao::NotaFiscal), r);
      return r;
    };
  // The typed taxes of the item being added, and the CEST chooser of the item's NCM.
  if (nf.DataSets && nf.Config)
    t.LancaTributacao = [dataSets = nf.DataSets, config = nf.Config, mensagem = nf.Mensagem](
                            TTipoDocumento tipo, const std::string& titulo, Currency baseICMS, Currency basePISCOFINS) {
      db::ClientDataSet& empresa = config->fdqConfig;
      const std::string crt = empresa.Active() && !empresa.IsEmpty() && empresa.FindField("CRT") &&
                                      !empresa.FieldByName("CRT").IsNull()
                                  ? empresa.FieldByName("CRT").AsString()
                                  : std::string();
      TfrmLancaTributacaoLogic logica(TRetornoTributacao::rtProdutos, (*dataSets)->cdsProdutosNF, tipo, crt);
      MostraLancaTributacao(nullptr, logica, mensagem, titulo, baseICMS, basePISCOFINS);
    };
  t.EscolheCEST = EscolheCESTTela(nullptr, p.Cadastro.Contexto);
  t.PagadorPix = [](const std::string& codigo, const std::string& nome) {
    PixPagadorCodigo = codigo;
    PixPagadorNome = nome;
  };
  if (p.Permissoes) {
    t.PermissaoEspecial = [permissoes = p.Permissoes](int codigo) { return permissoes->VerificaPermissaoEspecial(codigo); };
    t.Liberacao = [permissoes = p.Permissoes](int codigo, const std::string& recusa, const std::string& pergunta) {
      return permissoes->VerificaPermissaoEspecial(codigo, recusa, pergunta);
    };
    if (nf.dm && nf.Config && nf.DataSets) {
      auto ambiente = [dm = nf.dm, config = nf.Config, permissoes = p.Permissoes, dataSets = nf.DataSets] {
        TAmbienteCredito a{*dm, *config, *permissoes};
        if (*dataSets)
          a.Documento = &(*dataSets)->cdsNF;
        return a;
      };
      t.LimiteCliente = [ambiente](int cliente, Currency prazo) {
        return VerificaLimiteCliente(ambiente(), cliente, kTipoVendaNF, prazo);
      };
      t.DebitosCliente = [ambiente](int cliente, const std::string& modelo, Currency total) {
        VerificaDebitosCliente(ambiente(), cliente, true, modelo, total, kTipoVendaNF);
      };
      t.Debitos = [ambiente](int cliente, bool prazo, const std::string& modelo, Currency total) {
        return VerificaDebitosCliente(ambiente(), cliente, prazo, modelo, total, kTipoVendaNF);
      };
      t.ValorParcela = [ambiente](int cliente, int plano, Currency valor) {
        return ValidaValorParcela(ambiente(), cliente, plano, kTipoVendaNF, valor);
      };
      t.EstoqueProduto = [dm = nf.dm, config = nf.Config, permissoes = p.Permissoes, empresa = nf.Empresa](
                             int produto, Currency quantidade, TDateTime inicio, TDateTime fim, bool fiscal) {
        return VerificaEstoqueProduto(TAmbienteEstoque{*dm, *config, *permissoes}, empresa, produto, kTipoVendaNF,
                                      quantidade, inicio, fim, fiscal);
      };
    }
  }
}
