// The search kinds that list people, carriers, drivers, cities, routes and vehicles: caption,
// statement and the effect of each return kind.

#include "registers/search/uBuscasKinds.h"

#include "core/documents/uPadroesEmpresa.h"

namespace {

using namespace buscas;
using R = TTipoRetorno;

constexpr const char* kColunasPessoa =
    "B.CODIGO, B.NOME, B.APELIDO, B.CPFCNPJ, B.RGIE, B.ENDERECO, B.FONE01, B.FONE02, B.PESSOAFISICAJURIDICA, B.EMAIL";
constexpr const char* kDePessoas = " FROM BUSCA_PESSOAS(:PARAM, :PARAM_ATIVO) B";
constexpr const char* kComPessoas = " FROM BUSCA_PESSOAS(:PARAM, :PARAM_ATIVO) B INNER JOIN PESSOAS P ON P.CODIGO = B.CODIGO";

// A people statement with the typed text contained and active people only.
TConsultaBusca ConsultaPessoas(const TContextoBusca& c, std::string sql)
{
  return {std::move(sql), {{"PARAM", Contem(c.Texto)}, {"PARAM_ATIVO", 1}}};
}

std::vector<TColunaBusca> ColunasPessoa()
{
  return {{.Campo = "NOME", .Largura = 300},
          {.Campo = "CPFCNPJ", .Largura = 140, .Mascara = TMascaraBusca::CPFCNPJ},
          {.Campo = "FONE01", .Largura = 120, .Mascara = TMascaraBusca::Telefone},
          {.Campo = "FONE02", .Largura = 120, .Mascara = TMascaraBusca::Telefone}};
}

// The owner block of the manifest's tractor or trailer: state, owner type 1, RNTRC, name, CPF or
// CNPJ and state registration; the RNTRC and the registration only when the row has them.
std::vector<TPasso> BlocoDono(const char* uf, const char* tipo, const char* rntrc, const char* nome, const char* cpf,
                              const char* ie)
{
  return {Item(uf, "ESTADO"),          ItemIndice(tipo, 1),    TextoSeNaoNulo(rntrc, "CTE_RNTRC"),
          Texto(nome, "NOME"),         Texto(cpf, "CPFCNPJ"),  TextoSeNaoNulo(ie, "RGIE")};
}

// A vehicle into the manifest: its figures, then the owner block when someone other than the
// company owns it, else the block emptied and hidden.
TDefinicaoBusca::TEfeito VeiculoMDFe(std::vector<TPasso> veiculo, const char* painel, const char* marca,
                                     std::vector<TPasso> dono, std::vector<const char*> listasDono,
                                     std::vector<const char*> editsDono)
{
  return {"frmEmissorMDFe", [=](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
            Aplica(l, veiculo, e);
            const bool deOutro = Valor(l, "TIPOPROPRIETARIO").IsNumeric() && Valor(l, "TIPOPROPRIETARIO").AsInteger() == 1;
            e.push_back({TTipoEscrita::Visivel, painel, deOutro ? 1 : 0});
            e.push_back({TTipoEscrita::Marcado, marca, deOutro ? 1 : 0});
            if (deOutro) return Aplica(l, dono, e);
            for (const char* lista : listasDono) e.push_back({TTipoEscrita::SemItem, lista, {}});
            for (const char* edit : editsDono) e.push_back({TTipoEscrita::Texto, edit, std::string()});
          }};
}

} // namespace

void RegistraBuscasPessoas()
{
  using T = TTipoBusca;

  RegistraBusca(T::tPessoas, {
      "Consulta de Pessoas",
      [](const TContextoBusca& c) {
        // From the tax-rule register: every person, customer or not, active or not, with the city.
        if (c.Origem->TributacaoAberta || c.Retorno == R::trTributacao)
          return TConsultaBusca{CabecaPessoas(c.Config) +
                                    "PESSOAS.*, C.* FROM PESSOAS INNER JOIN CIDADE C ON (PESSOAS.CIDADE = C.CODIGO) "
                                    "WHERE PESSOAS.NOME LIKE :NOMEPESSOA ORDER BY 1",
                                {{"NOMEPESSOA", Contem(c.Texto)}}};
        const bool desc = ConfigInteiro(c.Config, "PESSOA_ORDERDESC") == 1;
        return ConsultaPessoas(c, CabecaPessoas(c.Config) + kColunasPessoa + kDePessoas + " WHERE B.CLIENTE = 1" +
                                      (desc ? " ORDER BY B.CODIGO DESC" : " ORDER BY 1"));
      },
      ColunasPessoa(),
      false,
      {{R::trCadDuplicata, Efeito("frmDuplicatas", {Texto("edCodPessoa", "CODIGO"), Texto("edPessoa", "NOME"),
                                                    Foco("edValorDocumento")})},
       {R::trPessoaFiador, Efeito("frmPessoas", {Texto("edCodFiador", "CODIGO"), Texto("edDescFiador", "NOME")})},
       {R::trTributacao,
        Efeito("frmTributacao",
               {CampoInteiro("varPessoas.ID", "CODIGO"), Campo("varPessoas.NOME", "NOME"),
                Campo("varPessoas.PESSOAFISICAJURIDICA", "PESSOAFISICAJURIDICA"),
                CampoInteiro("varPessoas.CONTRIBUINTEICMS", "CONTRIBUINTEICMS"),
                CampoInteiro("varPessoas.CONSUMIDORFINAL", "CONSUMIDORFINAL"),
                CampoInteiro("varPessoas.CONTRIBUINTEIPI", "CONTRIBUINTEIPI"),
                CampoInteiro("varPessoas.ISENTO", "ISENTO"), CampoInteiro("varPessoas.SUFRAMA", "SUFRAMA"),
                CampoInteiro("varPessoas.REGIME", "REGIMETRIBUTARIO"), Campo("varPessoas.UF", "ESTADO"),
                Texto("lbNomePessoa", "NOME")})}}});

  RegistraBusca(T::tbFornecedor, {
      "Consulta de Fornecedores",
      [](const TContextoBusca& c) {
        // Asked for the carrier of a document: the people flagged as carriers instead of suppliers.
        const bool transportador = c.Retorno == R::trTransportadorNF || c.Retorno == R::trTransportadorDAV;
        return ConsultaPessoas(c, CabecaPessoas(c.Config) + kColunasPessoa + ", P.APOLICE" + kComPessoas +
                                      (transportador ? " WHERE P.TRANSPORTADOR = 1" : " WHERE B.FORNECEDOR = 1") +
                                      " ORDER BY 1");
      },
      ColunasPessoa(),
      false,
      {{R::trTransportadorNF, Efeito("frmNF", {Texto("dbedTransportador", "CODIGO"), Texto("edTransportador", "NOME")})},
       {R::trTransportadorDAV, Efeito("frmDAV", {Texto("dbedTransportador", "CODIGO"), Texto("edTransportador", "NOME")})},
       {R::trConsultaProduto,
        Efeito("frmProdutos", {Texto("edPesquisaFornecedor", "CODIGO"), Texto("edPesquisaNomeFornecedor", "NOME")})},
       {R::trCadastraProduto, Efeito("frmProdutos", {Texto("edFornecedor", "CODIGO"), Texto("edNomeFornecedor", "NOME")})},
       {R::trCTE, Efeito("frmEmissorCTE", {Texto("dbedSeguroSegura", "NOME"), TextoSeNaoNulo("dbedSeguroApolice", "APOLICE")})},
       {R::trMDFE, Efeito("frmEmissorMDFe", {Texto("dbedSeguradora", "NOME"), Texto("dbedCNPJSeguradora", "CPFCNPJ"),
                                             TextoSeNaoNulo("dbedApolice", "APOLICE")})},
       {R::trCadDuplicata, Efeito("frmDuplicatas", {Texto("edCodPessoa", "CODIGO"), Texto("edPessoa", "NOME"),
                                                    Foco("edValorDocumento")})}}});

  RegistraBusca(T::tbMotorista, {
      "Consulta Motoristas",
      [](const TContextoBusca& c) {
        return ConsultaPessoas(c, CabecaPessoas(c.Config) + kColunasPessoa + kComPessoas +
                                      " WHERE P.MOTORISTA = 1 ORDER BY 1");
      },
      ColunasPessoa(),
      false,
      {{R::trVeiculos, Efeito("frmVeiculos", {Texto("edMotorista", "NOME"), Texto("dbedMotorista", "CODIGO"),
                                              Foco("btnProprietario")})},
       {R::trMotoristaMDFe, Efeito("frmEmissorMDFe", {Texto("edCPFMotorista", "CPFCNPJ"), Texto("edNomeMotorista", "NOME")})},
       {R::trCTE, Efeito("frmEmissorCTE", {Texto("dbedMotorista", "CODIGO"), Texto("edMotorista", "NOME"), Foco("edMotorista")})},
       {R::trDAVMotoristaEnt, Efeito("frmDAV", {Texto("edMotoristaEnt", "CODIGO"), Texto("edDescMotoristaEnt", "NOME")})},
       {R::trDAVMotoristaSai, Efeito("frmDAV", {Texto("edMotoristaSai", "CODIGO"), Texto("edDescMotoristaSai", "NOME")})}}});

  RegistraBusca(T::tbTransportador, {
      "Consulta Transportadores",
      [](const TContextoBusca& c) {
        // The vehicle register takes any person as owner; the manifest only carriers, when the company
        // issues transport documents.
        const bool soTransportadores = c.Retorno != R::trVeiculos && ConfigInteiro(c.Config, "CTE") == 1;
        return ConsultaPessoas(c, CabecaPessoas(c.Config) + kColunasPessoa + ", CI.ESTADO, P.CTE_RNTRC" + kComPessoas +
                                      " INNER JOIN CIDADE CI ON P.CIDADE = CI.CODIGO" +
                                      (soTransportadores ? " WHERE P.TRANSPORTADOR = 1" : ""));
      },
      ColunasPessoa(),
      false,
      {{R::trVeiculos, Efeito("frmVeiculos", {Texto("edProprietario", "NOME"), Texto("dbedProprietario", "CODIGO"),
                                              Foco("edProprietario")})},
       {R::trVeiculoTracaoMDFE,
        Efeito("frmEmissorMDFe", BlocoDono("cbUFDONO", "cbTipoProprietario", "edDonoRNTRC", "edDonoNome", "edDonoCPF", "edDonoIE"))},
       {R::trVeiculoReboqueMDFE,
        Efeito("frmEmissorMDFe", BlocoDono("cbReboqueDonoUF", "cbReboqueTiPoPropri", "edReboqueRNTRC", "edReboqueNome",
                                           "edReboqueCPF", "edReboqueIE"))}}});

  RegistraBusca(T::tbPessoasRepresentante, {
      "Selecione um representante",
      [](const TContextoBusca& c) {
        return ConsultaPessoas(c, std::string("SELECT B.CODIGO, B.NOME, B.PESSOAFISICAJURIDICA, B.CPFCNPJ, B.FONE01, B.FONE02") +
                                      kComPessoas + " WHERE P.REPRESENTANTE = 1");
      },
      ColunasPessoa(),
      false,
      {{R::trPessoaRepresentante,
        Efeito("frmPessoas", {Texto("edCodRepresentante", "CODIGO"), Texto("edDescRepresentante", "NOME")})}}});

  RegistraBusca(T::tbFuncionarios, {
      "Consulta de Funcionários",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT P.CODIGO, P.APELIDO FROM PESSOAS P WHERE P.FUNCIONARIO = 1 AND "
                              "((P.NOME LIKE (:PARAM)) OR (P.APELIDO LIKE (:PARAM))) ORDER BY 1",
                              {{"PARAM", Contem(c.Texto)}}};
      },
      {{.Campo = "APELIDO", .Largura = 300}},
      false,
      {{R::trCliForn, Efeito("frmPessoas", {Texto("edCodSupervisor", "CODIGO"), Texto("edNomeSupervisor", "APELIDO")})}}});

  RegistraBusca(T::tCategoriaTrabalhador, {
      "Consulta Categoria do Trabalhador",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT * FROM ES_CATEGORIATRABALHADOR B WHERE B.DESCRICAO LIKE :PARAM",
                              {{"PARAM", Contem(c.Texto)}}};
      },
      {{.Campo = "DESCRICAO", .Largura = 400}},
      false,
      {{R::trCliForn, Efeito("frmPessoas", {Texto("edCodCategoria", "CODIGO"), Texto("edNomeCategoria", "DESCRICAO")})}}});

  RegistraBusca(T::tVendedor, {
      "Consulta Vendedores",
      [](const TContextoBusca& c) {
        return TConsultaBusca{std::string("SELECT ") + kColunasPessoa +
                                  " FROM PESSOAS B WHERE B.VENDEDOR = 1 AND B.FUNCIONARIO = 1 AND B.NOME LIKE :PARAM "
                                  "ORDER BY 1",
                              {{"PARAM", Contem(c.Texto)}}};
      },
      ColunasPessoa(),
      false,
      // The document query's seller move is the form's own work: nothing is written there.
      {{R::trConsultaDOC, {"frmConsultaDoc", {}}},
       {R::trRelFluxoFinanceiro, Efeito("frmFluxoFinanceiro", {Texto("edVendedor", "CODIGO"),
                                                               Texto("edNomeVendedor", "NOME"), Foco("dtDataI")})},
       {R::trManutencaoDoc, Efeito("frmManutencaoDoc", {Texto("edIDVendedor", "CODIGO"), Texto("edNomeVendedor", "NOME")})}}});

  RegistraBusca(T::tRotas, {
      "Consulta de Rotas.",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT * FROM ROTAS WHERE ROTAS.DESCRICAO LIKE :PARAM AND ROTAS.ATIVO = 1 ORDER BY ROTAS.ID",
                              {{"PARAM", Contem(c.Texto)}}};
      },
      {{.Campo = "DESCRICAO", .Largura = 300}},
      false,
      {{R::trCliForn, Efeito("frmPessoas", {Texto("edCadRotas", "ID"), Texto("edCadRotasDescricao", "DESCRICAO")})}}});

  RegistraBusca(T::tCidades, {
      "Consulta Cidades",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT C.CODIGO, C.CIDADE, C.ESTADO FROM CIDADE C WHERE C.CIDADE LIKE :CIDADE AND C.ATIVO = 1",
                              {{"CIDADE", Contem(c.Texto)}}};
      },
      {{.Campo = "CIDADE", .Largura = 250}},
      false,
      {{R::trCliForn, Efeito("frmPessoas", {Texto("edCidade", "CIDADE"), Campo("cdsCadPessoasCIDADE", "CODIGO"), Foco("edCidade")})},
       {R::trCTE, Efeito("frmEmissorCTE", {Texto("edDest_cidade", "CIDADE"), Campo("cdsDestEndIDCIDADE", "CODIGO")})},
       {R::trCTECidadeEmissao, Efeito("frmEmissorCTE", {Texto("edLocalEmissao", "CIDADE"),
                                                        Campo("cdsCTECIDADEEMISSAO", "CODIGO"), Foco("btnInicio")})},
       {R::trCTECidadeInicio, Efeito("frmEmissorCTE", {Texto("edInicioPrestacao", "CIDADE"),
                                                       Campo("cdsCTECIDADEINICIO", "CODIGO"), Foco("btnTermino")})},
       {R::trCTECidadeTermino, Efeito("frmEmissorCTE", {Texto("edTerminoPrest", "CIDADE"), Campo("cdsCTECIDADEFIM", "CODIGO"),
                                                        Foco("btnTermino")})},
       // The bank group takes the focus when it is shown, else the bank's edit: the cheque register
       // knows which, so both are asked in that order.
       {R::trCadCheque, Efeito("frmCheque", {Texto("edCidade", "CIDADE"), Texto("edCodCidade", "CODIGO"),
                                             FocoSePossivel("gbBanco"), FocoSePossivel("dbedBanco")})},
       {R::trEmpresa, Efeito("frmEmpresa", {Texto("edCidade", "CIDADE"), Campo("cdsCadEmpresaCIDADE", "CODIGO"), Foco("edCidade")})},
       {R::trNFCidadeEntrega, Efeito("frmNF", {Texto("edCidadeEntrega", "CIDADE"), Texto("dbedCidadeEntrega", "CODIGO")})},
       {R::trNFCidadeRetirada, Efeito("frmNF", {Texto("edCidadeRetirada", "CIDADE"), Texto("dbedCidadeRetirada", "CODIGO")})}}});

  RegistraBusca(T::tVeiculo, {
      "Consulta Veículos",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT C.CODIGO, C.PLACA, C.DESCRICAO, C.*, P.*, CI.* FROM CTE_VEICULOS C "
                              "INNER JOIN PESSOAS P ON C.IDPROPRIETARIO = P.CODIGO "
                              "INNER JOIN CIDADE CI ON P.CIDADE = CI.CODIGO "
                              "WHERE ((C.DESCRICAO LIKE :PARAM) or (CAST(C.PLACA AS VARCHAR(250)) LIKE :PARAM))",
                              {{"PARAM", Contem(c.Texto)}}};
      },
      {{.Campo = "DESCRICAO", .Largura = 250}},
      false,
      {{R::trCTE, {"frmEmissorCTE",
                   [](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
                     e.push_back({TTipoEscrita::Texto, "dbedCaminhao", Valor(l, "CODIGO").AsString()});
                     e.push_back({TTipoEscrita::Texto, "edCaminhao",
                                  Valor(l, "PLACA").AsString() + " - " + Valor(l, "DESCRICAO").AsString()});
                     e.push_back({TTipoEscrita::Foco, "btnCaminhao", {}});
                   }}},
       {R::trVeiculoTracaoMDFE,
        VeiculoMDFe({Texto("edCapacidadeKG", "CAPACIDADEKG"), Texto("edPlaca", "PLACA"), Texto("edTaraKG", "TARA"),
                     Texto("edCapacidadeM3", "CAPACIDADEM3"), Texto("edRenavam", "RENAVAN"), Item("cbUFTracao", "UFVEICULO"),
                     {TTipoEscrita::ItemIndice, "cbRodado", "TIPORODADO"},
                     {TTipoEscrita::ItemIndice, "cbCarroceria", "TIPOCARROCERIA"}},
                    "pnProprietario", "cbProprietario",
                    BlocoDono("cbUFDONO", "cbTipoProprietario", "edDonoRNTRC", "edDonoNome", "edDonoCPF", "edDonoIE"),
                    {"cbUFDONO", "cbTipoProprietario"}, {"edDonoRNTRC", "edDonoNome", "edDonoCPF", "edDonoIE"})},
       {R::trVeiculoReboqueMDFE,
        VeiculoMDFe({Texto("edCodigoInterno", "CODIGO"), Texto("edreboqueCapacidadeKG", "CAPACIDADEKG"),
                     Texto("edReboquePlaca", "PLACA"), Texto("edreboqueTara", "TARA"), Texto("edReboqueM3", "CAPACIDADEM3"),
                     Texto("edReboqueRenavam", "RENAVAN"), Item("cbReboqueUF", "UFVEICULO"),
                     {TTipoEscrita::ItemIndice, "cbReboqueCarroceria", "TIPOCARROCERIA"}},
                    "pnReboque", "cbReboque",
                    BlocoDono("cbReboqueDonoUF", "cbReboqueTiPoPropri", "edReboqueRNTRC", "edReboqueNome", "edReboqueCPF",
                              "edReboqueIE"),
                    {"cbReboqueDonoUF", "cbReboqueTiPoPropri"},
                    {"edReboqueRNTRC", "edReboqueNome", "edReboqueCPF", "edReboqueIE"})},
       {R::trRelCTEPlaca, Efeito("frmRelCTE", {Texto("edPlaca", "PLACA"), Texto("edDescPlaca", "DESCRICAO")})}}});
}
