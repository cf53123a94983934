// The invoice's parties: the document's person (customer or supplier) with what it brings into the
// header, the carrier with its vehicles, the seller and the representative, "CPF na Nota", and the
// CPF/CNPJ checks of the referenced issuer and of the exporter.

#include "invoices/uNFLogic.h"

#include "core/startup/uConnection.h"
#include "core/routines/uConversoes.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/routines/uFuncoes.h"
#include "core/routines/uValidacoes.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

const char* CondicaoDoTipo(TTipoPessoa tipo)
{
  switch (tipo) {
  case TTipoPessoa::tpCliente: return " AND P.CLIENTE = 1";
  case TTipoPessoa::tpFornecedor: return " AND P.FORNECEDOR = 1";
  case TTipoPessoa::tpTransportador: return " AND P.TRANSPORTADOR = 1";
  case TTipoPessoa::tpFuncionario: return " AND P.FUNCIONARIO = 1";
  case TTipoPessoa::tpVendedor: return " AND P.VENDEDOR = 1";
  case TTipoPessoa::tpMotorista: return " AND P.MOTORISTA = 1";
  case TTipoPessoa::tpTodos: break;
  }
  return "";
}

// A person's code typed in an edit: -1 when it is no whole number, so that it finds nobody.
int CodigoDigitado(const std::string& texto)
{
  return StrToIntDef(Trim(texto), -1);
}

std::string Campo(db::Query& q, const char* nome)
{
  const db::TField& f = q.FieldByName(nome);
  return f.IsNull() ? std::string() : f.AsString();
}

// The person's sale observation when his register says it goes on invoices (OBSNF), else "".
std::string ObsVendaCliente(db::Connection& conexao, db::Transaction* transacao, int pessoa)
{
  db::Query q(conexao, transacao);
  q.SQL("SELECT OBSERVACAONAVENDA FROM PESSOAS WHERE CODIGO = :PESSOA AND OBSNF = 1");
  q.ParamByName("PESSOA").AsInteger(pessoa);
  q.Open();
  return q.Eof() || q.FieldByName("OBSERVACAONAVENDA").IsNull() ? std::string()
                                                                 : q.FieldByName("OBSERVACAONAVENDA").AsString();
}

int CampoInteiro(db::Query& q, const char* nome, int nulo)
{
  const db::TField& f = q.FieldByName(nome);
  return f.IsNull() ? nulo : f.AsInteger();
}

} // namespace

TTipoPessoa TfrmNFLogic::TipoPessoaDocumento() const noexcept
{
  return TipoDocumento == TTipoDocumento::tdSaida || TipoDocumento == TTipoDocumento::tdDevolucaoSaida ||
                 TipoDocumento == TTipoDocumento::tdDavSaida
             ? TTipoPessoa::tpCliente
             : TTipoPessoa::tpFornecedor;
}

void TfrmNFLogic::BuscaDadosPessoa(int codigo, TTipoPessoa tipo, TNFPessoa& pessoa)
{
  try {
    db::Query q(Conexao(), Transacao());
    q.SQL(std::string("SELECT P.*, C.CODIGO AS CODCIDADE, C.*, C.CODIGO AS IDCIDADE, C.CIDADE AS NOMECIDADE "
                      "FROM PESSOAS P INNER JOIN CIDADE C ON P.CIDADE = C.CODIGO WHERE P.CODIGO = :PARAM "
                      "AND P.ATIVO = 1") +
          CondicaoDoTipo(tipo));
    q.ParamByName("PARAM").AsInteger(codigo);
    q.Open();
    if (q.Eof()) {
      pessoa.CODIGO = -1;
      return;
    }
    TNFPessoa p;
    p.CODIGO = q.FieldByName("CODIGO").AsInteger();
    p.OPERACAO = CampoInteiro(q, "OPERACAOPADRAO", -1);
    p.VENDEDOR = CampoInteiro(q, "IDVENDEDOR", 0);
    p.REPRESENTANTE = CampoInteiro(q, "IDREPRESENTANTE", 0);
    p.IDMODELO = CampoInteiro(q, "IDMODELO", 0);
    p.NOME = Campo(q, "NOME");
    p.CPFCNPJ = q.FieldByName("CPFCNPJ").IsNull() ? "00000000000" : Campo(q, "CPFCNPJ");
    p.RGIE = Campo(q, "RGIE");
    p.FONE = Campo(q, "FONE01");
    p.INF_MSG = Campo(q, "REFERENCIACOMERCIAL");
    p.CIDADE = Campo(q, "NOMECIDADE");
    p.IDCIDADE = Campo(q, "IDCIDADE");
    p.UF = Trim(Campo(q, "ESTADO"));
    p.CONSUMIDOR = CampoInteiro(q, "CONSUMIDORFINAL", 0) == 1;
    p.CONTRIBUINTEICMS = Trim(Campo(q, "CONTRIBUINTEICMS")) == "1";
    p.IBPT = CampoInteiro(q, "MOSTRAIMPOSTOIBPT", 0) == 1;
    pessoa = p;
  } catch (const std::exception& e) {
    Falha("Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e);
  }
}

void TfrmNFLogic::BuscaPessoas(TTipoPessoa TipoPessoa)
{
  if (BuscasAberta || !EditandoNF())
    return;
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& nf = d.cdsNF;
  TNFPessoa p;
  const bool pessoaDoDocumento = TipoPessoa == TTipoPessoa::tpCliente || TipoPessoa == TTipoPessoa::tpFornecedor;
  if (pessoaDoDocumento) {
    BuscaDadosPessoa(CodigoDigitado(Tela.PessoaCodigo), TipoPessoa, p);
    Variavel.NAODESCRICAOPROD = false;
    VAR_UFPESSOA = p.UF;
    // The import declaration belongs to a foreign supplier of goods that were not picked up here.
    const bool novo = Tela.TagRetira == 1;
    const bool ofereceDI = VAR_UFPESSOA == "EX" && Tela.Retira == 1 &&
                           (TipoDocumento == TTipoDocumento::tdEntradaPropria ||
                            TipoDocumento == TTipoDocumento::tdDevolucaoSaida);
    if (!ofereceDI) {
      if (novo && d.cdsAdicaoNF.Active() && !d.cdsAdicaoNF.IsEmpty() &&
          Mostra(eMSG::CONF_OTHER,
                 "Atenção!!! Os itens de Exportação - DI precisam ser removidos.\r\nDeseja remover os itens da DI ?") ==
              MsgSim) {
        d.Esvazia(d.cdsAdicaoItensNF, Conexao(), Transacao());
        d.Esvazia(d.cdsAdicaoNF, Conexao(), Transacao());
      }
      Tela.AbaDIVisivel = false;
      Tela.AbaReferenciados = "tsNFE";
    } else {
      if (novo && d.cdsProdutosNF.Active() && !d.cdsProdutosNF.IsEmpty()) {
        Mostra(eMSG::INF_OTHER, "Os itens lançados serão removidos.");
        d.Esvazia(d.cdsProdutosNF, Conexao(), Transacao());
      }
      Tela.AbaDIVisivel = true;
    }
  }
  const int codigoDigitado = std::max(0, StrToIntDef(Trim(Tela.PessoaCodigo), 0));
  if (TipoPessoa == TTipoPessoa::tpCliente) {
    m_ctx.dm->Menor = true;
    if (p.CODIGO == -1) {
      dbedNomePessoaChange({});
    } else {
      Variavel.PAGADORPIXNOME = p.NOME;
      Variavel.PAGADORPIXCPFCNPJ = p.CPFCNPJ;
      if (nf.FieldByName("IDPESSOAS").IsNull() || nf.FieldByName("IDPESSOAS").AsInteger() != p.CODIGO)
        Variavel.MENSAGEM = false;
      // The person's payment operation, else the company's main sale operation of the CFOP.
      db::ClientDataSet& operacoes = d.fdqOperacao;
      if (p.OPERACAO < 1) {
        Tela.OperacoesHabilitadas = true;
        const int principal = ConfigInt("G_OPERACAOPRINCIPALVENDA");
        operacoes.First();
        const int primeira = operacoes.Active() && !operacoes.IsEmpty() ? operacoes.FieldByName("CODIGO").AsInteger() : 0;
        Tela.OperacaoChave = principal >= 1 ? principal : primeira;
        if (!operacoes.Active() || !operacoes.Locate("CODIGO", {Variant(Tela.OperacaoChave)}))
          Tela.OperacaoChave = primeira;
      } else {
        Tela.OperacaoChave = p.OPERACAO;
        if (ConfigInt("NFE_OBRIGAOPERACAO") == 1)
          Tela.OperacoesHabilitadas = false;
      }
      // A taxpayer cannot take an NFC-e; anyone else on an NFC-e is a final consumer.
      if (Tela.ModeloChave == "65") {
        if (p.CONTRIBUINTEICMS) {
          p.CONSUMIDOR = false;
          DefineModelo("55");
          BuscaNumero(0);
        } else {
          p.CONSUMIDOR = true;
        }
      }
      if (p.IDMODELO > 0 && d.fdqModelo.Active() && d.fdqModelo.Locate("CODIGO", {Variant(p.IDMODELO)}))
        DefineModelo(Trim(d.fdqModelo.FieldByName("MODELO").AsString()));
      if (p.VENDEDOR > 0 && nf.FindField("IDVENDEDOR"))
        nf.FieldByName("IDVENDEDOR").AsInteger(p.VENDEDOR);
      Tela.RepresentanteChave = -1;
      if (p.REPRESENTANTE > 0)
        Tela.RepresentanteChave = p.REPRESENTANTE;
      db::TClientField& nome = nf.FieldByName("NOMEPESSOA");
      if (p.CODIGO == Variavel.IDPESSOA) {
        Variavel.MENSAGEM = false;
        if (!nome.IsNull() && !nome.AsString().empty() && nome.AsString() != p.NOME)
          p.NOME = nome.AsString();
      } else {
        if (!Variavel.MENSAGEM && !p.INF_MSG.empty()) {
          Mostra(eMSG::INF_OTHER, p.INF_MSG);
          Variavel.MENSAGEM = true;
        }
        if (p.CODIGO > 0 && d.cdsProdutosNF.Active() && !d.cdsProdutosNF.IsEmpty() &&
            (Evento == TEvento::tNovo || Evento == TEvento::tFatura)) {
          db::TClientField& obs = nf.FieldByName("OBSERVACAO");
          auto texto = [&obs] { return obs.IsNull() ? std::string() : obs.AsString(); };
          if (!texto().empty() &&
              Mostra(eMSG::CONF_OTHER, "Já existem observações no documento. Deseja apagar a observação existente?") ==
                  MsgSim)
            obs.AsString("");
          const std::string venda = ObsVendaCliente(Conexao(), Transacao(), p.CODIGO);
          obs.AsString(texto().empty() ? venda : texto() + ". " + venda);
        }
      }
      if (Tela.CidadeEntrega.empty()) {
        Tela.CidadeEntrega = p.CIDADE;
        Tela.IDCidadeEntrega = p.IDCIDADE;
      }
      if (Tela.CidadeRetirada.empty()) {
        Tela.CidadeRetirada = p.CIDADE;
        Tela.IDCidadeRetirada = p.IDCIDADE;
      }
      Variavel.CONSUMIDOR = p.CONSUMIDOR;
      Variavel.IBPT = p.IBPT;
      nf.FieldByName("CNPJDIGITADO").AsString(p.CPFCNPJ);
      nome.AsString(p.NOME);
      Tela.PessoaNome = p.NOME;
      nf.FieldByName("IDPESSOAS").AsInteger(codigoDigitado);
      db::TClientField* descontos = nf.FindField("VALORDESCONTO");
      const Currency desconto = descontos && !descontos->IsNull() ? descontos->AsCurrency() : Currency();
      if (desconto > Currency()) {
        db::TClientField& produtos = nf.FieldByName("VALORDESCONTOS_PROD");
        Variavel.DESCONTO = desconto - (produtos.IsNull() ? Currency() : produtos.AsCurrency());
      }
      RecalculaTributos();
      CalculaTotalNF();
    }
  } else if (TipoPessoa == TTipoPessoa::tpFornecedor) {
    if (p.CODIGO == -1) {
      dbedNomePessoaChange({});
    } else {
      nf.FieldByName("CNPJDIGITADO").AsString(p.CPFCNPJ);
      nf.FieldByName("NOMEPESSOA").AsString(p.NOME);
      nf.FieldByName("IDPESSOAS").AsInteger(codigoDigitado);
      if (TipoDocumento == TTipoDocumento::tdEntradaPropria) {
        RecalculaTributos();
        CalculaTotalNF();
      }
      Tela.PessoaNome = p.NOME;
    }
  } else if (TipoPessoa == TTipoPessoa::tpTransportador) {
    BuscaDadosPessoa(CodigoDigitado(Tela.TransportadorCodigo), TTipoPessoa::tpTransportador, p);
    if (p.CODIGO == -1) {
      Tela.TransportadorNome.clear();
    } else {
      nf.FieldByName("IDTRANSPORTADOR").AsInteger(p.CODIGO);
      Tela.TransportadorNome = p.NOME;
      TdmDataSets::AbreConsulta(d.fdqNFVeiculo, Conexao(), Transacao(),
                                "SELECT V.*, (V.PLACA || ' - ' || V.DESCRICAO) AS PLDESCR FROM CTE_VEICULOS V "
                                "WHERE V.IDPROPRIETARIO = :PARAM",
                                {{"PARAM", Variant(p.CODIGO)}});
      Tela.PlacaLivre = d.fdqNFVeiculo.IsEmpty();
    }
  }
  const bool achou = p.CODIGO != -1;
  Tela.lb1 = "Nome....: " + (achou ? p.NOME : std::string());
  Tela.lb2 = "Fone....: " + (achou ? p.FONE : std::string());
  Tela.lb3 = "CPF/CPNJ: " + (achou ? p.CPFCNPJ : std::string());
  Tela.lb4 = "RG/IE...: " + (achou ? p.RGIE : std::string());
  Tela.lb5 = "Mensagem: " + (achou ? p.INF_MSG : std::string());
}

void TfrmNFLogic::dbedPessoaChange(const std::string& texto)
{
  Tela.PessoaCodigo = texto;
  const int codigo = StrToIntDef(Trim(texto), 0);
  const int permite = ConfigInt("NF_PERMITEMUDARNOME");
  if (codigo != 0 && permite == 0)
    Tela.NomePessoaHabilitado = false;
  else if (codigo == 0 || permite == 1)
    Tela.NomePessoaHabilitado = true;
}

void TfrmNFLogic::dbedNomePessoaChange(const std::string& texto)
{
  Tela.PessoaNome = texto;
  if (EditandoNF())
    dmDataSets().cdsNF.FieldByName("NOMEPESSOA").AsString(texto);
}

namespace {
int Inteiro(db::ClientDataSet& cds, const char* campo)
{
  db::TClientField* f = cds.FindField(campo);
  return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}
} // namespace

void TfrmNFLogic::VerificaLimite()
{
  if (m_ctx.Telas.LimiteCliente && EditandoNF())
    m_ctx.Telas.LimiteCliente(Inteiro(dmDataSets().cdsNF, "IDPESSOAS"), ValorCampo(dmDataSets().cdsNF, "VALORPRAZO"));
}

void TfrmNFLogic::VerificaDebitos()
{
  db::ClientDataSet& nf = dmDataSets().cdsNF;
  if (TipoDocumento != TTipoDocumento::tdSaida || !m_ctx.Telas.DebitosCliente || !EditandoNF() ||
      Inteiro(nf, "IDPESSOAS") <= 0)
    return;
  try {
    db::TClientField& modelo = nf.FieldByName("MODELO");
    m_ctx.Telas.DebitosCliente(Inteiro(nf, "IDPESSOAS"), modelo.IsNull() ? std::string() : modelo.AsString(),
                               ValorCampo(nf, "VALORTOTAL"));
  } catch (const std::exception& e) {
    Falha("Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e);
  }
}

void TfrmNFLogic::dbedPessoaExit()
{
  TdmDataSets& d = dmDataSets();
  try {
    if (Trim(Tela.PessoaCodigo).empty())
      Tela.PessoaCodigo = "0";
    // The credit on offer is that of the person already in the header: the typed one is looked up
    // afterwards.
    if (ValorCampo(d.cdsNF, "VALORTOTAL") > Currency()) {
      RetributaDocumento();
      ValidaCreditos();
    }
  } catch (const std::exception& e) {
    Falha("Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e);
    Tela.Foco = "dbedPessoa";
  }
  BuscaPessoas(TipoPessoaDocumento());
  VerificaLimite();
  VerificaDebitos();
}

void TfrmNFLogic::btnPessoaClick()
{
  if (!m_ctx.Telas.CadastroPessoas)
    return;
  Tela.Foco = "dbedNomePessoa";
  const TTipoPessoa tipo = TipoPessoaDocumento();
  std::string codigo = Tela.PessoaCodigo;
  const int resultado = m_ctx.Telas.CadastroPessoas(tipo == TTipoPessoa::tpCliente, codigo);
  dbedPessoaChange(codigo);
  if (tipo == TTipoPessoa::tpCliente) {
    if (resultado == 1) {
      BuscaPessoas(TTipoPessoa::tpCliente);
      VerificaLimite();
    } else if (resultado == 3) {
      codigo = Tela.PessoaCodigo;
      m_ctx.Telas.CadastroPessoas(true, codigo);
      dbedPessoaChange(codigo);
      Tela.Foco = "dbedPessoa";
    }
  } else {
    BuscaPessoas(TTipoPessoa::tpFornecedor);
  }
  VerificaDebitos();
}

void TfrmNFLogic::dbedPessoaF3()
{
  if (m_ctx.Telas.CadastroPessoas) {
    std::string codigo = Tela.PessoaCodigo;
    m_ctx.Telas.CadastroPessoas(std::nullopt, codigo);
    dbedPessoaChange(codigo);
  }
  BuscaPessoas(TipoPessoaDocumento());
}

void TfrmNFLogic::dbedTransportadorChange(const std::string& texto)
{
  Tela.TransportadorCodigo = texto;
  const std::string codigo = Trim(texto);
  if (codigo.empty() || codigo == "0") {
    Tela.TransportadorNome.clear();
    Tela.Frete = ConfigInt("NFE_TIPOFRETESEM");
    return;
  }
  BuscaPessoas(TTipoPessoa::tpTransportador);
  if (Evento != TEvento::tFatura && ConfigInt("NFE_PEGAMODEFRETE") == 1)
    Tela.Frete = ConfigInt(Tela.TransportadorNome.empty() ? "NFE_TIPOFRETESEM" : "NFE_TIPOFRETECOM");
}

void TfrmNFLogic::dbedTransportadorExit()
{
  if (StrToIntDef(Trim(Tela.TransportadorCodigo), 0) > 0)
    BuscaPessoas(TTipoPessoa::tpTransportador);
}

void TfrmNFLogic::dblcVendedorClick(std::optional<int> chave)
{
  if (EditandoNF())
    dmDataSets().cdsNF.FieldByName("IDVENDEDOR").AsInteger(chave.value_or(0));
}

void TfrmNFLogic::dblcRepresentanteClick(int chave)
{
  Tela.RepresentanteChave = chave;
  if (EditandoNF())
    dmDataSets().cdsNF.FieldByName("IDREPRESENTANTE").AsString(std::to_string(chave));
}

void TfrmNFLogic::btnCPFNotaClick()
{
  if (!m_ctx.Telas.IdentificaConsumidor)
    return;
  const TIDENTIFICAPESSOA r = m_ctx.Telas.IdentificaConsumidor();
  if (r.IDPESSOA <= 0)
    return;
  dbedPessoaChange(std::to_string(r.IDPESSOA));
  Tela.PessoaNome = r.NOME;
  if (m_ctx.Telas.PagadorPix)
    m_ctx.Telas.PagadorPix(std::to_string(r.IDPESSOA), r.NOME);
}

bool TfrmNFLogic::dbedCNPJNFExit(const std::string& texto)
{
  const std::string digitos = SomenteNumeros(texto);
  if (texto.size() > 11 && !ValidaCNPJ(digitos)) {
    Mostra(eMSG::ERR_OTHER, "CNPJ inválido!");
    return false;
  }
  if (!texto.empty() && texto.size() <= 11 && !ValidaCPF(digitos)) {
    Mostra(eMSG::ERR_OTHER, "CPF inválido!");
    return false;
  }
  return true;
}

bool TfrmNFLogic::edCNPJExit(const std::string& texto)
{
  if (ValidaCNPJ(texto))
    return true;
  Mostra(eMSG::ERR_OTHER, "CNPJ inválido");
  Tela.Foco = "edCNPJ";
  return false;
}
