// The search form's rules without a screen: every kind of people, transport, places, products,
// prices, labels and veterinary registers lists what it should from a small base and hands the chosen
// row's values to the screen that asked; the timer, the row limits, the typed text as a plain value,
// the seller move in one piece, the price lists and the menu of registers.

#include "registers/search/tests/uBuscasTestSupport.h"

#include "core/startup/uConnection.h"

#include <algorithm>
#include <sstream>

using namespace buscas_test;
using R = TTipoRetorno;
using T = TTipoBusca;

namespace {

class BuscasLogic : public TBuscasBase {
protected:
  BuscasLogic()
  {
    Executa({
             "INSERT INTO CIDADE (CODIGO, CIDADE, CEP, ESTADO, IBGE, ATIVO) VALUES (900, 'MARINGA', '87000-000', 'PR', '4115200', 1)",
             "INSERT INTO CIDADE (CODIGO, CIDADE, CEP, ESTADO, IBGE, ATIVO) VALUES (901, 'MARIALVA', '86990-000', 'PR', '4114807', 0)",
             "INSERT INTO CTE_VEICULOS (CODIGO, PLACA, DESCRICAO, IDPROPRIETARIO, CAPACIDADEKG, TARA, CAPACIDADEM3, RENAVAN, "
             "UFVEICULO, TIPORODADO, TIPOCARROCERIA, TIPOPROPRIETARIO) VALUES (1, 'ABC1234', 'CAMINHAO TRUCK', 2, 15000, 7000, "
             "40, '12345678901', 'PR', 2, 3, 1)",
             "INSERT INTO CTE_VEICULOS (CODIGO, PLACA, DESCRICAO, IDPROPRIETARIO, CAPACIDADEKG, TARA, CAPACIDADEM3, RENAVAN, "
             "UFVEICULO, TIPORODADO, TIPOCARROCERIA, TIPOPROPRIETARIO) VALUES (2, 'XYZ9876', 'CARRETA', 2, 30000, 9000, 90, "
             "'10987654321', 'SC', 1, 4, 0)",
             "INSERT INTO ROTAS (ID, DESCRICAO, ATIVO) VALUES (1, 'ROTA NORTE', 1)",
             "INSERT INTO ROTAS (ID, DESCRICAO, ATIVO) VALUES (2, 'ROTA SUL', 0)",
             "INSERT INTO ES_CATEGORIATRABALHADOR (CODIGO, DESCRICAO) VALUES (101, 'EMPREGADO GERAL')",
             "INSERT INTO NCM (CODIGO, NCM, DESCRICAO, VIGENCIAF) VALUES (41, '22021000', 'AGUAS', NULL)",
             "INSERT INTO NCM (CODIGO, NCM, DESCRICAO, VIGENCIAF) VALUES (42, '22011111', 'VENCIDO', CURRENT_DATE - 1)",
             "INSERT INTO NCM (CODIGO, NCM, DESCRICAO, VIGENCIAF) VALUES (43, '22030000', 'CERVEJAS', CURRENT_DATE + 10)",
             "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO, PRECOPRAZO, PRECOATACADO, NCM, ITEM, ATIVO, "
             "CODIGOGERENCIAL, CODIGOBARRAS) VALUES (1, 'ARROZ 5KG', 'UN', 25.9, 27.5, 24, 41, 'P', 1, 'G1', '7890000000001')",
             "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO, PRECOPRAZO, NCM, ITEM, ATIVO) "
             "VALUES (2, 'ARROZ INTEGRAL', 'UN', 0, 0, 41, 'P', 1)",
             "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO, ITEM, ATIVO) VALUES (3, 'ARROZ SEM NCM', 'UN', 9, 'P', 1)",
             "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO, NCM, ITEM, ATIVO) VALUES (4, 'ARROZ INATIVO', 'UN', 9, 41, 'P', 0)",
             "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO, NCM, ITEM, ATIVO) VALUES (5, 'INSTALACAO', 'UN', 80, 41, 'S', 1)",
             "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO, NCM, ITEM, ATIVO) VALUES (6, 'REVISAO DA INSTALACAO', 'UN', 50, 41, 'S', 1)",
             "INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, IDEMPRESA, ESTOQUE, VENDASSNF) VALUES (1, 1, 1, 12, 0)",
             "INSERT INTO MARCA (ID, DESCRICAO) VALUES (1, 'MARCA BOA')",
             "INSERT INTO MARCA (ID, DESCRICAO) VALUES (2, 'OUTRA')",
             "INSERT INTO GRUPO (ID, DESCRICAO) VALUES (1, 'GRUPO BEBIDAS')",
             "INSERT INTO \"SUB-GRUPO\" (ID, DESCRICAO) VALUES (1, 'SUB REFRIGERANTES')",
             "INSERT INTO UNIDADES (CODIGO, DESCRICAO) VALUES ('KG', 'QUILOGRAMA')",
             "INSERT INTO GRUPOIMPRESSAO (ID, DESCRICAO) VALUES (1, 'COZINHA')",
             "INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST) VALUES (1, 'TRIBUTADO 18', '000')",
             "INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST) VALUES (2, 'ISENTO TRIBUTADO', '040')",
             "INSERT INTO ETIQUETAS (ID, DESCRICAO, DATA) VALUES (1, 'GONDOLA', CURRENT_DATE - 5)",
             "INSERT INTO ETIQUETAS (ID, DESCRICAO, DATA) VALUES (2, 'GONDOLA 2', CURRENT_DATE)",
             "INSERT INTO AJUSTE (ID) VALUES (5)",
             "INSERT INTO AJUSTE (ID) VALUES (15)",
             "INSERT INTO AJUSTE (ID) VALUES (7)",
             "INSERT INTO PRECOS (ID, DATA, HORA, IDPESSOA) VALUES (1, CURRENT_DATE, CURRENT_TIME, 6)",
             "INSERT INTO LISTAPRECO (ID, DESCRICAO, DATA, ATIVO) VALUES (1, 'ATACADO', CURRENT_DATE + 30, 1)",
             "INSERT INTO LISTAPRECO (ID, DESCRICAO, DATA, ATIVO) VALUES (2, 'VENCIDA', CURRENT_DATE - 1, 1)",
             "INSERT INTO LISTAPRECO (ID, DESCRICAO, DATA, ATIVO) VALUES (3, 'INATIVA', CURRENT_DATE + 30, 0)",
             "INSERT INTO LISTAPRECO (ID, DESCRICAO, DATA, ATIVO) VALUES (4, 'SEM VALOR', CURRENT_DATE + 30, 1)",
             "INSERT INTO LISTAPRECO (ID, DESCRICAO, DATA, ATIVO) VALUES (5, 'PERCENTUAL', CURRENT_DATE, 1)",
             "INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (1, 1, 23.5, 0)",
             "INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (2, 1, 20, 0)",
             "INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (3, 1, 19, 0)",
             "INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (4, 1, 0, 0)",
             "INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (5, 1, 0, 5)",
             "INSERT INTO TAB_DCB (ID, NUMDCB, DESCRICAODCB) VALUES (1, '00001', 'DIPIRONA')",
             "INSERT INTO CCLASS_TRIB (ID, CCLASS_COD, CCLASS_DESC, DFES_RELACIONADOS) VALUES (1, '000001', 'INTEGRAL', 'NFE;NFCE')",
             "INSERT INTO CCLASS_TRIB (ID, CCLASS_COD, CCLASS_DESC, DFES_RELACIONADOS) VALUES (2, '000002', 'SO CUPOM', 'NFCE')",
             "INSERT INTO CCLASS_TRIB (ID, CCLASS_COD, CCLASS_DESC, DFES_RELACIONADOS) VALUES (3, '000003', 'TRANSPORTE', 'CTE')",
             "INSERT INTO CCLASS_TRIB (ID, CCLASS_COD, CCLASS_DESC, DFES_RELACIONADOS) VALUES (4, '000004', 'SERVICOS', 'NFSE')",
             "INSERT INTO CCLASS_TRIB (ID, CCLASS_COD, CCLASS_DESC, DFES_RELACIONADOS) VALUES (5, '000005', 'CUPOM E CTE', 'NFCE;CTE')",
             "INSERT INTO VACINAS (ID, DESCRICAO) VALUES (1, 'ANTIRRABICA')",
             "INSERT INTO ESPECIE (ID, DESCRICAO) VALUES (1, 'CANINA')",
             "INSERT INTO ESPECIE (ID, DESCRICAO) VALUES (2, 'FELINA')",
             "INSERT INTO RACA (ID, DESCRICAO, IDESPECIE) VALUES (1, 'LABRADOR', 1)",
             "INSERT INTO RACA (ID, DESCRICAO, IDESPECIE) VALUES (2, 'VIRA-LATA LABRADOR', 1)",
             "INSERT INTO ANIMAIS (ID, NOME, PESO, IDPESSOAS, IDRACA, IDESPECIE) VALUES (1, 'REX', 30.5, 1, 1, 1)",
             "INSERT INTO ANIMAIS (ID, NOME, PESO, IDPESSOAS, IDRACA, IDESPECIE) VALUES (2, 'TOTO', 10, 10, 2, 1)",
         });
    Financeiro();
    Documentos();
  }

  // Operations of several kinds (the counter's own rows among them), their CFOPs for two companies,
  // management accounts, accumulators, cash openings of this month and an old one, classifications,
  // the revenue and payroll charts, receipts, currencies, remittances, rights and CFOPs.
  void Financeiro()
  {
    Executa({
        "INSERT INTO OPERACOES_TIPO (ID, DESCRICAO, GRUPOOP) VALUES (2, 'VENDA', 1)",
        "INSERT INTO OPERACOES_TIPO (ID, DESCRICAO, GRUPOOP) VALUES (3, 'DEVOLUCAO', 1)",
        "INSERT INTO OPERACOES_TIPO (ID, DESCRICAO, GRUPOOP) VALUES (4, 'SAIDA CAIXA', 2)",
        "INSERT INTO OPERACOES_TIPO (ID, DESCRICAO, GRUPOOP) VALUES (6, 'SAIDA BANCO', 3)",
        "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (1, 'VENDA A VISTA', 2, 1)",
        "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (2, 'VENDA INATIVA', 2, 0)",
        "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (3, 'TROCO +', 2, 1)",
        "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (4, 'DIVERSOS', 2, 1)",
        "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (5, 'SANGRIA CAIXA', 4, 1)",
        "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (6, 'SAQUE BANCO', 6, 1)",
        "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (7, 'DEVOLUCAO VENDA', 3, 1)",
        "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (8, 'VENDA FILIAL', 2, 1)",
        "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (9, 'VENDA SEM CFOP', 2, 1)",
        "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (10, 'FECHAMENTO DE CAIXA', 4, 1)",
        "INSERT INTO CFOP (CODIGO, CFOP, DESCRICAO, IDEMPRESA) VALUES (1, '5102', 'VENDA MERCADORIA', 1)",
        "INSERT INTO CFOP (CODIGO, CFOP, DESCRICAO, IDEMPRESA) VALUES (2, '1202', 'DEVOLUCAO DE VENDA', 1)",
        "INSERT INTO CFOP (CODIGO, CFOP, DESCRICAO, IDEMPRESA) VALUES (3, '5102', 'VENDA DA FILIAL', 2)",
        "INSERT INTO CFOP_OPERACOES (ID, IDCFOP, IDOPERACAO) VALUES (1, 1, 1)",
        "INSERT INTO CFOP_OPERACOES (ID, IDCFOP, IDOPERACAO) VALUES (2, 2, 7)",
        "INSERT INTO CFOP_OPERACOES (ID, IDCFOP, IDOPERACAO) VALUES (3, 3, 8)",
        "INSERT INTO CFOP_OPERACOES (ID, IDCFOP, IDOPERACAO) VALUES (4, 1, 5)",
        "INSERT INTO CFOP_OPERACOES (ID, IDCFOP, IDOPERACAO) VALUES (5, 2, 1)",
        "INSERT INTO NF_OPERACOES (ID, IDNF, IDOPERACAO, TIPOOP) VALUES (1, 1, 1, 1)",
        "INSERT INTO NF_OPERACOES_DAV (ID, IDNF, IDOPERACAO, TIPOOP) VALUES (1, 1, 7, 1)",
        "INSERT INTO PLANOCONTAG (CODIGO, DESCRICAO, TIPO, INCIDE, MOSTRAREM) VALUES (1, 'RECEITAS', 'S', 0, 0)",
        "INSERT INTO PLANOCONTAG (CODIGO, DESCRICAO, TIPO, INCIDE, MOSTRAREM) VALUES (2, 'VENDAS BALCAO', 'A', 1, 3)",
        "INSERT INTO PLANOCONTAG (CODIGO, DESCRICAO, TIPO, INCIDE, MOSTRAREM) VALUES (3, 'LINHA', '=', 1, 0)",
        "INSERT INTO PLANOCONTAG (CODIGO, DESCRICAO, TIPO, INCIDE, MOSTRAREM) VALUES (4, 'ALUGUEL', 'A', 1, 1)",
        "INSERT INTO PLANOCONTAG (CODIGO, DESCRICAO, TIPO, INCIDE, MOSTRAREM) VALUES (5, 'FRETE', 'A', 1, 5)",
        "INSERT INTO OPERACOES_PLANOG (ID, IDOPERACAO, IDPLANOG) VALUES (1, 1, 2)",
        "INSERT INTO OPERACOES_PLANOG (ID, IDOPERACAO, IDPLANOG) VALUES (2, 1, 1)",
        "INSERT INTO OPERACOES_PLANOG (ID, IDOPERACAO, IDPLANOG) VALUES (3, 5, 4)",
        "INSERT INTO ACUMULADOR (ID, DESCRICAO) VALUES (1, 'BEBIDAS')",
        "INSERT INTO ACUMULADOR (ID, DESCRICAO) VALUES (2, 'LIMPEZA')",
        "INSERT INTO CAIXAMOVIMENTO (ID, IDFUNCIONARIO, DATAABERTURA) VALUES (21, 6, CURRENT_DATE)",
        "INSERT INTO CAIXAMOVIMENTO (ID, IDFUNCIONARIO, DATAABERTURA) VALUES (22, 10, CURRENT_DATE)",
        "INSERT INTO CAIXAMOVIMENTO (ID, IDFUNCIONARIO, DATAABERTURA) VALUES (23, 6, CURRENT_DATE - 40)",
        "INSERT INTO CLASSIFICACAO (ID, DESCRICAO) VALUES (50, 'OURO')",
        "INSERT INTO CLASSIFICACAO_DUPLICATAS (ID, NOME, DESCRICAO, ATIVO) VALUES (1, 'ALUGUEIS', 'CONTAS DE ALUGUEL', 1)",
        "INSERT INTO CLASSIFICACAO_DUPLICATAS (ID, NOME, DESCRICAO, ATIVO) VALUES (2, 'ANTIGA', 'ALUGUEL VELHO', 0)",
        "INSERT INTO CLASSIFICACAO_DUPLICATAS (ID, NOME, DESCRICAO, ATIVO) VALUES (3, 'ENERGIA', 'ALUGUEL DE GERADOR', 1)",
        "INSERT INTO PLANOCONTACRFB (CODIGO, DESCRICAO, GRUPO) VALUES ('1.01', 'CAIXA GERAL', 'A')",
        "INSERT INTO PLANOCONTACRFB (CODIGO, DESCRICAO, GRUPO) VALUES ('1.02', 'CAIXA OUTRO PLANO', 'B')",
        "INSERT INTO ES_NATUREZARUBRICA (CODIGO, NOME, DESCRICAO) VALUES (1000, 'SALARIO', 'SALARIO BASE')",
        "INSERT INTO RECIBO (ID, DATALANCAMENTO, NOMEPESSOA) VALUES (1, CURRENT_DATE, 'ANA CLIENTE')",
        "INSERT INTO RECIBO (ID, DATALANCAMENTO, NOMEPESSOA) VALUES (2, CURRENT_DATE - 40, 'ANA ANTIGA')",
        "INSERT INTO MOEDA (ID, DESCRICAO) VALUES (50, 'DOLAR AMERICANO')",
        "INSERT INTO BANCO (CODIGO, DESCRICAO, EMPRESA) VALUES (90, 'BANCO REMESSA', 1)",
        "INSERT INTO CARTEIRABOLETO (ID, DESCRICAO, ESPECIEDOCUMENTO, ESPECIEMOEDA, CARTEIRA, CODIGOCEDENTE, IDBANCO) "
        "VALUES (1, 'CARTEIRA 17', 'DM', 'R$', '17', '123', 90)",
        "INSERT INTO BOLETOREMESSAS (ID, NUMEROORDEM, DATA, QUANTIDADE, IDCARTEIRABOLETO, VALORTOTAL) "
        "VALUES (7, 1, '2020-01-05 10:00:00', 3, 1, 150.5)",
        "INSERT INTO BOLETOREMESSAS (ID, NUMEROORDEM, DATA, QUANTIDADE, IDCARTEIRABOLETO, VALORTOTAL) "
        "VALUES (8, 2, CURRENT_TIMESTAMP, 1, 1, 10)",
        "INSERT INTO BOLETOREMESSAS (ID, NUMEROORDEM, DATA, QUANTIDADE, IDCARTEIRABOLETO, VALORTOTAL) "
        "VALUES (9, 3, '2020-01-06 10:00:00', 1, 1, 10)",
        "INSERT INTO PERMISSOES_ESPECIAIS (CODIGO, DESCRICAO, ATIVO) VALUES ('900', 'TESTE DE PERMISSAO', 1)",
        "INSERT INTO PERMISSOES_ESPECIAIS (CODIGO, DESCRICAO, ATIVO) VALUES ('901', 'TESTE DE PERMISSAO INATIVA', 0)",
    });
  }

  // Documents of each type (one cancelled, one delivered later), a transport document, observations,
  // comandas and a delivery, the product that opens a comanda, groupings, reservations, a hotel
  // package and document models of two companies.
  void Documentos()
  {
    Executa({
        "INSERT INTO NF (CODIGO, DOCUMENTO, DATAENTRADA, DATAEMISSAO, NOMEPESSOA, IDPESSOAS, TIPO, CANCELADA, MODELO, "
        "CHAVENFE, EMPRESA, ENTREGAFUTURA) VALUES (1, 101, CURRENT_DATE, CURRENT_DATE, 'ANA CLIENTE', 1, 'SP', 0, '65', "
        "'41260111222333000181650010000001011000001010', 1, 0)",
        "INSERT INTO NF (CODIGO, DOCUMENTO, DATAENTRADA, DATAEMISSAO, NOMEPESSOA, IDPESSOAS, TIPO, CANCELADA, MODELO, "
        "CHAVENFE, EMPRESA, ENTREGAFUTURA) VALUES (2, 1010, CURRENT_DATE, CURRENT_DATE, 'BRUNO CLIENTE', 10, 'SP', 0, '55', "
        "'41260111222333000181550010000010101000010100', 1, 1)",
        "INSERT INTO NF (CODIGO, DOCUMENTO, DATAENTRADA, DATAEMISSAO, NOMEPESSOA, IDPESSOAS, TIPO, CANCELADA, MODELO, "
        "CHAVENFE, EMPRESA, ENTREGAFUTURA) VALUES (3, 55, CURRENT_DATE, CURRENT_DATE, 'ANA FORNECEDORA SEM APOLICE', 11, "
        "'ET', 0, '55', '', 1, 0)",
        "INSERT INTO NF (CODIGO, DOCUMENTO, DATAENTRADA, DATAEMISSAO, NOMEPESSOA, IDPESSOAS, TIPO, CANCELADA, MODELO, "
        "CHAVENFE, EMPRESA, ENTREGAFUTURA) VALUES (4, 101, CURRENT_DATE, CURRENT_DATE, 'BRUNO CLIENTE', 10, 'SP', 1, '65', "
        "'41260111222333000181650010000001019000001019', 1, 0)",
        "INSERT INTO NF (CODIGO, DOCUMENTO, DATAENTRADA, DATAEMISSAO, NOMEPESSOA, IDPESSOAS, TIPO, CANCELADA, MODELO, "
        "CHAVENFE, EMPRESA, ENTREGAFUTURA) VALUES (5, 77, CURRENT_DATE - 40, CURRENT_DATE - 40, 'ANA SEGUROS', 3, 'EP', 0, "
        "'55', '', 1, 0)",
        "INSERT INTO CTE_CTE (CODIGO, DOCUMENTO, CHAVE, DATAEMISSAO, IDTOMADOR, IDDESTINATARIO, EMPRESA) VALUES (1, 500, "
        "'41260111222333000181570010000005001000005000', CURRENT_TIMESTAMP, 2, 1, 1)",
        "INSERT INTO OBSERVACOES (ID, OBSERVACAO, DAVPREVENDA) VALUES (1, 'ENTREGAR PELA MANHA', 1)",
        "INSERT INTO OBSERVACOES (ID, OBSERVACAO, SAIDANF) VALUES (2, 'NAO DOBRAR', 1)",
        "INSERT INTO COMANDAS (ID, CODIGO, NOMEPESSOA, TIPO, ABERTA) VALUES (1, 10, 'MESA DEZ', 'C', 1)",
        "INSERT INTO COMANDAS (ID, CODIGO, NOMEPESSOA, TIPO, ABERTA) VALUES (2, 20, 'MESA VINTE', 'C', 0)",
        "INSERT INTO COMANDAS (ID, CODIGO, NOMEPESSOA, TIPO, ABERTA) VALUES (3, 30, 'ENTREGA DA ANA', 'D', 1)",
        "INSERT INTO COMANDAABERTURA (ID, IDPRODUTO) VALUES (1, 1)",
        "INSERT INTO AGRUPADORES (ID, DESCRICAO) VALUES (0, 'NENHUM')",
        "INSERT INTO AGRUPADORES (ID, DESCRICAO) VALUES (1, 'BEBIDAS')",
        "INSERT INTO AGRUPADORES (ID, DESCRICAO) VALUES (2, 'ALMOCO')",
        "INSERT INTO RESERVA (ID, IDPESSOA, NOMEPESSOA, IDEMPRESA, DATAHORA, DATAI, DATAF, STATUS) VALUES (1, 1, "
        "'ANA CLIENTE', 1, CURRENT_TIMESTAMP, CURRENT_DATE, CURRENT_DATE + 5, 'A')",
        "INSERT INTO RESERVA (ID, IDPESSOA, NOMEPESSOA, IDEMPRESA, DATAHORA, DATAI, DATAF, STATUS) VALUES (2, 1, "
        "'ANA CLIENTE', 1, CURRENT_TIMESTAMP, CURRENT_DATE, CURRENT_DATE + 5, 'F')",
        "INSERT INTO RESERVA (ID, IDPESSOA, NOMEPESSOA, IDEMPRESA, DATAHORA, DATAI, DATAF, STATUS) VALUES (3, 1, "
        "'ANA CLIENTE', 2, CURRENT_TIMESTAMP, CURRENT_DATE, CURRENT_DATE + 5, 'A')",
        "INSERT INTO APTO_PACOTES (ID, DESCRICAO) VALUES (1, 'PACOTE FIM DE SEMANA')",
        "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, SERIE, ATIVO, IDEMPRESA) VALUES (91, '65', 'NFC-E TESTE', 2, 1, 1)",
        "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, SERIE, ATIVO, IDEMPRESA) VALUES (92, '55', 'NF-E FILIAL', 1, 1, 2)",
        "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, SERIE, ATIVO, IDEMPRESA) VALUES (93, '57', 'CT-E', 1, 1, 1)",
        "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, SERIE, ATIVO, IDEMPRESA) VALUES (94, '55', 'NF-E INATIVA', 1, 0, 1)",
    });
  }

  // Searches `l` for `texto` (typed as the user does) and answers the listed values of `coluna`.
  static std::string Busca(TfrmBuscasLogic& l, const std::string& texto, const std::string& coluna)
  {
    l.AbreTela(Now());
    l.SetTexto(texto);
    l.Pesquisa();
    return Lista(l, coluna);
  }
  // Moves to the row whose `coluna` holds `valor` ("" stays on the first row).
  static bool Posiciona(TfrmBuscasLogic& l, const std::string& coluna, const std::string& valor)
  {
    if (valor.empty()) return true;
    for (int r = 1; r <= l.cdsConsulta.RecordCount(); ++r)
      if (l.cdsConsulta.ValueAt(r, coluna).AsString() == valor) {
        l.cdsConsulta.SetRecNo(r);
        return true;
      }
    return false;
  }
  static std::string Ordena(std::string lista)
  {
    std::vector<std::string> v;
    std::stringstream ss(lista);
    for (std::string s; std::getline(ss, s, ',');) v.push_back(s);
    std::sort(v.begin(), v.end());
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : ",") + s;
    return out;
  }
};

struct TCaso {
  TTipoBusca Busca;
  TTipoRetorno Retorno;
  const char* Texto;     // typed
  const char* Coluna;    // the column listed and the one the row is chosen by
  const char* Listados;  // the values of Coluna listed (in any order)
  const char* Escolhe;   // the row chosen by its Coluna ("" the first)
  const char* Recebe;    // what the screen that asked receives
  int Cte = 0;           // the company issues transport documents
  void (*Prepara)(TfrmBuscasLogic&) = nullptr;  // what the opening screen tells
};

void PrintTo(const TCaso& c, std::ostream* os)
{
  *os << NomeTipoBusca(c.Busca) << "/" << NomeTipoRetorno(c.Retorno) << " '" << c.Texto << "'";
}

// Every (kind, return) pair of the people, transport and place kinds and of the product, price,
// label and veterinary kinds.
const TCaso kCasos[] = {
    // Customers only, active only, by code; lower case typed becomes capitals.
    {T::tPessoas, R::trCadDuplicata, "ana", "CODIGO", "1,7,8", "1", "frmDuplicatas: edCodPessoa=1; edPessoa=ANA CLIENTE; >edValorDocumento"},
    {T::tPessoas, R::trPessoaFiador, "BRUNO", "CODIGO", "10", "", "frmPessoas: edCodFiador=10; edDescFiador=BRUNO CLIENTE"},
    // From the tax-rule register: inactive people and non-customers too, with their tax attributes.
    {T::tPessoas, R::trTributacao, "ANA", "CODIGO", "1,11,2,3,4,5,6,7,8,9", "5",
     "frmTributacao: varPessoas.ID:=5; varPessoas.NOME:=ANA INATIVA; varPessoas.PESSOAFISICAJURIDICA:=F; "
     "varPessoas.CONTRIBUINTEICMS:=1; varPessoas.CONSUMIDORFINAL:=0; varPessoas.CONTRIBUINTEIPI:=0; varPessoas.ISENTO:=0; "
     "varPessoas.SUFRAMA:=0; varPessoas.REGIME:=3; varPessoas.UF:=PR; lbNomePessoa=ANA INATIVA"},
    // A pair with no effect writes nothing.
    {T::tPessoas, R::trCliForn, "ANA", "CODIGO", "1,7,8", "7", ": "},
    // Suppliers; asked for a document's carrier, the carriers instead.
    {T::tbFornecedor, R::trTransportadorNF, "ANA", "CODIGO", "2", "", "frmNF: dbedTransportador=2; edTransportador=ANA TRANSPORTES LTDA"},
    {T::tbFornecedor, R::trTransportadorDAV, "ANA", "CODIGO", "2", "", "frmDAV: dbedTransportador=2; edTransportador=ANA TRANSPORTES LTDA"},
    {T::tbFornecedor, R::trConsultaProduto, "ANA", "CODIGO", "11,3", "3",
     "frmProdutos: edPesquisaFornecedor=3; edPesquisaNomeFornecedor=ANA SEGUROS"},
    {T::tbFornecedor, R::trCadastraProduto, "ANA", "CODIGO", "11,3", "11",
     "frmProdutos: edFornecedor=11; edNomeFornecedor=ANA FORNECEDORA SEM APOLICE"},
    {T::tbFornecedor, R::trCTE, "SEGUROS", "CODIGO", "3", "", "frmEmissorCTE: dbedSeguroSegura=ANA SEGUROS; dbedSeguroApolice=AP-77"},
    // No policy: the policy edit is left as it was.
    {T::tbFornecedor, R::trCTE, "SEM APOLICE", "CODIGO", "11", "", "frmEmissorCTE: dbedSeguroSegura=ANA FORNECEDORA SEM APOLICE"},
    {T::tbFornecedor, R::trMDFE, "SEGUROS", "CODIGO", "3", "",
     "frmEmissorMDFe: dbedSeguradora=ANA SEGUROS; dbedCNPJSeguradora=11222333000144; dbedApolice=AP-77"},
    {T::tbFornecedor, R::trCadDuplicata, "SEGUROS", "CODIGO", "3", "",
     "frmDuplicatas: edCodPessoa=3; edPessoa=ANA SEGUROS; >edValorDocumento"},
    // Drivers.
    {T::tbMotorista, R::trVeiculos, "ANA", "CODIGO", "4", "", "frmVeiculos: edMotorista=ANA MOTORISTA; dbedMotorista=4; >btnProprietario"},
    {T::tbMotorista, R::trMotoristaMDFe, "ANA", "CODIGO", "4", "", "frmEmissorMDFe: edCPFMotorista=98765432100; edNomeMotorista=ANA MOTORISTA"},
    {T::tbMotorista, R::trCTE, "ANA", "CODIGO", "4", "", "frmEmissorCTE: dbedMotorista=4; edMotorista=ANA MOTORISTA; >edMotorista"},
    {T::tbMotorista, R::trDAVMotoristaEnt, "ANA", "CODIGO", "4", "", "frmDAV: edMotoristaEnt=4; edDescMotoristaEnt=ANA MOTORISTA"},
    {T::tbMotorista, R::trDAVMotoristaSai, "ANA", "CODIGO", "4", "", "frmDAV: edMotoristaSai=4; edDescMotoristaSai=ANA MOTORISTA"},
    // Owners: every active person for the vehicle register; only carriers for the manifest when the
    // company issues transport documents.
    {T::tbTransportador, R::trVeiculos, "ANA", "CODIGO", "1,11,2,3,4,6,7,8,9", "2",
     "frmVeiculos: edProprietario=ANA TRANSPORTES LTDA; dbedProprietario=2; >edProprietario", 1},
    {T::tbTransportador, R::trVeiculoTracaoMDFE, "ANA", "CODIGO", "2", "",
     "frmEmissorMDFe: cbUFDONO[PR]; cbTipoProprietario[#1]; edDonoRNTRC=44556677; edDonoNome=ANA TRANSPORTES LTDA; "
     "edDonoCPF=12345678000190", 1},
    {T::tbTransportador, R::trVeiculoReboqueMDFE, "ANA", "CODIGO", "1,11,2,3,4,6,7,8,9", "4",
     "frmEmissorMDFe: cbReboqueDonoUF[PR]; cbReboqueTiPoPropri[#1]; edReboqueNome=ANA MOTORISTA; edReboqueCPF=98765432100"},
    {T::tbPessoasRepresentante, R::trPessoaRepresentante, "ANA", "CODIGO", "9", "",
     "frmPessoas: edCodRepresentante=9; edDescRepresentante=ANA REPRESENTANTE"},
    {T::tbFuncionarios, R::trCliForn, "ANA", "CODIGO", "6", "", "frmPessoas: edCodSupervisor=6; edNomeSupervisor=APELIDO"},
    {T::tCategoriaTrabalhador, R::trCliForn, "GERAL", "CODIGO", "101", "",
     "frmPessoas: edCodCategoria=101; edNomeCategoria=EMPREGADO GERAL"},
    {T::tVendedor, R::trRelFluxoFinanceiro, "ANA", "CODIGO", "6", "",
     "frmFluxoFinanceiro: edVendedor=6; edNomeVendedor=ANA VENDEDORA; >dtDataI"},
    {T::tVendedor, R::trManutencaoDoc, "ANA", "CODIGO", "6", "", "frmManutencaoDoc: edIDVendedor=6; edNomeVendedor=ANA VENDEDORA"},
    {T::tRotas, R::trCliForn, "ROTA", "ID", "1", "", "frmPessoas: edCadRotas=1; edCadRotasDescricao=ROTA NORTE"},
    // Active cities only.
    {T::tCidades, R::trCliForn, "MARI", "CODIGO", "900", "", "frmPessoas: edCidade=MARINGA; cdsCadPessoasCIDADE:=900; >edCidade"},
    {T::tCidades, R::trCTE, "MARI", "CODIGO", "900", "", "frmEmissorCTE: edDest_cidade=MARINGA; cdsDestEndIDCIDADE:=900"},
    {T::tCidades, R::trCTECidadeEmissao, "MARI", "CODIGO", "900", "",
     "frmEmissorCTE: edLocalEmissao=MARINGA; cdsCTECIDADEEMISSAO:=900; >btnInicio"},
    {T::tCidades, R::trCTECidadeInicio, "MARI", "CODIGO", "900", "",
     "frmEmissorCTE: edInicioPrestacao=MARINGA; cdsCTECIDADEINICIO:=900; >btnTermino"},
    {T::tCidades, R::trCTECidadeTermino, "MARI", "CODIGO", "900", "",
     "frmEmissorCTE: edTerminoPrest=MARINGA; cdsCTECIDADEFIM:=900; >btnTermino"},
    {T::tCidades, R::trCadCheque, "MARI", "CODIGO", "900", "", "frmCheque: edCidade=MARINGA; edCodCidade=900; >?gbBanco; >?dbedBanco"},
    {T::tCidades, R::trEmpresa, "MARI", "CODIGO", "900", "", "frmEmpresa: edCidade=MARINGA; cdsCadEmpresaCIDADE:=900; >edCidade"},
    {T::tCidades, R::trNFCidadeEntrega, "MARI", "CODIGO", "900", "", "frmNF: edCidadeEntrega=MARINGA; dbedCidadeEntrega=900"},
    {T::tCidades, R::trNFCidadeRetirada, "MARI", "CODIGO", "900", "", "frmNF: edCidadeRetirada=MARINGA; dbedCidadeRetirada=900"},
    // Vehicles by description or plate, with the owner's columns.
    {T::tVeiculo, R::trCTE, "ABC", "CODIGO", "1", "", "frmEmissorCTE: dbedCaminhao=1; edCaminhao=ABC1234 - CAMINHAO TRUCK; >btnCaminhao"},
    {T::tVeiculo, R::trVeiculoTracaoMDFE, "TRUCK", "CODIGO", "1", "",
     "frmEmissorMDFe: edCapacidadeKG=15000; edPlaca=ABC1234; edTaraKG=7000; edCapacidadeM3=40; edRenavam=12345678901; "
     "cbUFTracao[PR]; cbRodado[#2]; cbCarroceria[#3]; +pnProprietario; cbProprietario[x]; cbUFDONO[PR]; "
     "cbTipoProprietario[#1]; edDonoRNTRC=44556677; edDonoNome=ANA TRANSPORTES LTDA; edDonoCPF=12345678000190"},
    // The company's own vehicle empties and hides the owner block.
    {T::tVeiculo, R::trVeiculoTracaoMDFE, "XYZ", "CODIGO", "2", "",
     "frmEmissorMDFe: edCapacidadeKG=30000; edPlaca=XYZ9876; edTaraKG=9000; edCapacidadeM3=90; edRenavam=10987654321; "
     "cbUFTracao[SC]; cbRodado[#1]; cbCarroceria[#4]; -pnProprietario; cbProprietario[ ]; cbUFDONO[]; "
     "cbTipoProprietario[]; edDonoRNTRC=; edDonoNome=; edDonoCPF=; edDonoIE="},
    {T::tVeiculo, R::trVeiculoReboqueMDFE, "A", "CODIGO", "1,2", "1",
     "frmEmissorMDFe: edCodigoInterno=1; edreboqueCapacidadeKG=15000; edReboquePlaca=ABC1234; edreboqueTara=7000; "
     "edReboqueM3=40; edReboqueRenavam=12345678901; cbReboqueUF[PR]; cbReboqueCarroceria[#3]; +pnReboque; cbReboque[x]; "
     "cbReboqueDonoUF[PR]; cbReboqueTiPoPropri[#1]; edReboqueRNTRC=44556677; edReboqueNome=ANA TRANSPORTES LTDA; "
     "edReboqueCPF=12345678000190"},
    {T::tVeiculo, R::trVeiculoReboqueMDFE, "9876", "CODIGO", "2", "",
     "frmEmissorMDFe: edCodigoInterno=2; edreboqueCapacidadeKG=30000; edReboquePlaca=XYZ9876; edreboqueTara=9000; "
     "edReboqueM3=90; edReboqueRenavam=10987654321; cbReboqueUF[SC]; cbReboqueCarroceria[#4]; -pnReboque; cbReboque[ ]; "
     "cbReboqueDonoUF[]; cbReboqueTiPoPropri[]; edReboqueRNTRC=; edReboqueNome=; edReboqueCPF=; edReboqueIE="},
    {T::tVeiculo, R::trRelCTEPlaca, "ABC", "CODIGO", "1", "", "frmRelCTE: edPlaca=ABC1234; edDescPlaca=CAMINHAO TRUCK"},

    // Products: active products with an NCM row, by description, code or bar code.
    {T::tProdutos, R::trSimilar, "arroz", "CODIGO", "1,2", "1",
     "frmProdutos: dbedCodigoProduto=1; dbedDescricaoProduto=ARROZ 5KG; >btnAddProduto"},
    {T::tProdutos, R::trGrade, "7890000000001", "CODIGO", "1", "", "frmProdutos: dbedCodGrade=1; dbedDescriGrade=ARROZ 5KG; >btnAddGrade"},
    {T::tProdutos, R::trPacote, "ARROZ", "CODIGO", "1,2", "1",
     "frmProdutos: edCodigoPacote=1; edDescricaoPacote=ARROZ 5KG; edUnitarioPacote=25,90; edTotalPacote=25,90; "
     "edQuantidadePacote=1,00; >edQuantidadePacote"},
    {T::tProdutos, R::trSecundario, "2", "CODIGO", "2", "",
     "frmProdutos: cdsCadProdutosPRODUTOSECUNDARIO:=2; edSecundario=ARROZ INTEGRAL; >dbedConversaoProd"},
    {T::tProdutos, R::trFormula, "ARROZ", "CODIGO", "1,2", "2",
     "frmProdutos: edFormulaProd=2; edFormulaDescri=ARROZ INTEGRAL; edFormulaQuant=1,00; >edFormulaQuant"},
    {T::tProdutos, R::trConfigGeral, "G1", "CODIGO", "1", "", "frmConfigGeral: edIDPODUTO_COUVERT=1; edDescProdCouvert=ARROZ 5KG"},
    {T::tProdutos, R::trReservaProdutosItens, "ARROZ", "CODIGO", "1,2", "1",
     "frmReservaProdutos: edCodItem=1; edDescItem=ARROZ 5KG; >edCodItem"},
    // Services whose description starts with the text.
    {T::tServicos, R::trPacote, "INST", "CODIGO", "5", "",
     "frmProdutos: edCodigoPacote=5; edDescricaoPacote=INSTALACAO; edUnitarioPacote=80,00; edTotalPacote=80,00; "
     "edQuantidadePacote=1,00; >edQuantidadePacote"},
    {T::tProdutos, R::trPacote, "INST", "CODIGO", "", "", ": "},
    // Brands, groups and sub-groups.
    {T::tProdutoMarca, R::trAjustePreco, "BOA", "ID", "1", "", "frmAjustePrecos: varIDProduto:=1"},
    {T::tProdutoMarca, R::trEtiqueta, "BOA", "ID", "1", "", "frmEtiqueta: IDLinha:=1"},
    {T::tProdutoMarca, R::trConsultaProduto, "BOA", "ID", "1", "", "frmProdutos: edMarca=1; edMarcaDescricao=MARCA BOA"},
    {T::tProdutoMarca, R::trCadastraProduto, "BOA", "ID", "1", "", "frmProdutos: edCadMarca=1; edCadMarcaDescricao=MARCA BOA"},
    {T::tProdutoMarca, R::trRelAcumuladoresProd, "", "ID", "1,2", "1",
     "frmRelAcumuladoresProd: edCodMarca=1; edMarca=MARCA BOA; >edCodMarca"},
    {T::tProdutoMarca, R::trAjustePrecoAcum_marca, "BOA", "ID", "1", "",
     "frmAjustePrecoAcumuladores: edCodigoMarca=1; edMarca=MARCA BOA"},
    {T::tProdutoGrupo, R::trAjustePreco, "BEBIDA", "ID", "1", "", "frmAjustePrecos: varIDProduto:=1"},
    {T::tProdutoGrupo, R::trEtiqueta, "BEBIDA", "ID", "1", "", "frmEtiqueta: IDGrupo:=1"},
    {T::tProdutoGrupo, R::trConsultaProduto, "BEBIDA", "ID", "1", "", "frmProdutos: edGrupo=1; edGrupoDescricao=GRUPO BEBIDAS"},
    {T::tProdutoGrupo, R::trCadastraProduto, "BEBIDA", "ID", "1", "", "frmProdutos: edCadGrupo=1; edCadGrupoDescricao=GRUPO BEBIDAS"},
    {T::tProdutoGrupo, R::trRelAcumuladoresProd, "BEBIDA", "ID", "1", "",
     "frmRelAcumuladoresProd: edCodGrupo=1; edGrupo=GRUPO BEBIDAS; >edCodGrupo"},
    {T::tProdutoGrupo, R::trAjustePrecoAcum_grupo, "BEBIDA", "ID", "1", "",
     "frmAjustePrecoAcumuladores: edCodigoGrupo=1; edGrupo=GRUPO BEBIDAS"},
    {T::tProdutoSubGrupo, R::trAjustePreco, "REFRI", "ID", "1", "", "frmAjustePrecos: varIDProduto:=1"},
    {T::tProdutoSubGrupo, R::trEtiqueta, "REFRI", "ID", "1", "", "frmEtiqueta: IDSubGrupo:=1"},
    {T::tProdutoSubGrupo, R::trConsultaProduto, "REFRI", "ID", "1", "",
     "frmProdutos: edSubGrupo=1; edSubGrupoDescricao=SUB REFRIGERANTES"},
    {T::tProdutoSubGrupo, R::trCadastraProduto, "REFRI", "ID", "1", "",
     "frmProdutos: edCadSubGrupo=1; edCadSubGrupoDescricao=SUB REFRIGERANTES"},
    {T::tProdutoSubGrupo, R::trRelAcumuladoresProd, "REFRI", "ID", "1", "",
     "frmRelAcumuladoresProd: edCodSubGrupo=1; edSubGrupo=SUB REFRIGERANTES; >edCodSubGrupo"},
    {T::tProdutoSubGrupo, R::trAjustePrecoAcum_SubGrupo, "REFRI", "ID", "1", "",
     "frmAjustePrecoAcumuladores: edCodigoSubGrupo=1; edSubGrupo=SUB REFRIGERANTES"},
    {T::tProdutoSubGrupo, R::trRelComissao, "REFRI", "ID", "1", "", "frmRelComissao: edSubGrupo=1; edNomeSubgrupo=SUB REFRIGERANTES"},
    {T::tProdutoSubGrupo, R::trComissaoRepresentante, "REFRI", "ID", "1", "",
     "frmComissaoRepresentante: edSubGrupo=1; edNomeSubgrupo=SUB REFRIGERANTES; CalculaComissão()"},
    // Units, NCM codes still valid, tax rules starting with the text, print groups.
    {T::tUnidade, R::trUnSaidaCad, "QUILO", "CODIGO", "KG", "", "frmProdutos: edCadUNSaida=KG; edCadUNSaidaDescricao=QUILOGRAMA; >edCadUNSaida"},
    {T::tUnidade, R::trUnEntradaCad, "QUILO", "CODIGO", "KG", "",
     "frmProdutos: edCadUNEntrada=KG; edCadUNEntradaDescricao=QUILOGRAMA; >edCadUNEntrada"},
    {T::tUnidade, R::trUnTributadaCad, "UNID", "CODIGO", "UN", "",
     "frmProdutos: edCadUNTributada=UN; edCadUNTributadaDescri=UNIDADE; >dbedConversao"},
    {T::tNCM, R::trCadastraProduto, "220", "NCM", "22021000,22030000", "22021000",
     "frmProdutos: dbedNCM=41; edNCMDescri=AGUAS; edNCM=22021000; >edTributacao"},
    {T::tNCM, R::trProdutos, "CERVEJA", "NCM", "22030000", "", "frmProdutos: edCodNCM=22030000; edDescNCM=CERVEJAS"},
    {T::tNCM, R::trProdutos, "VENCIDO", "NCM", "", "", ": "},
    {T::tTributacao, R::trCadastraProduto, "TRIB", "CODIGO", "1", "",
     "frmProdutos: edTributacao=1; edTributacaoDescricao=TRIBUTADO 18; >?cbTipoProduto"},
    {T::tTributacao, R::trProdutos, "ISENTO", "CODIGO", "2", "", "frmProdutos: edBuscaCST=2; edBuscaCSTDescricao=ISENTO TRIBUTADO"},
    {T::tProdutoGrupoImpressao, R::trCadastraProduto, "COZ", "ID", "1", "",
     "frmProdutos: edGrupoImpressao=1; edDescricaoImpressao=COZINHA"},
    {T::tDCB, R::trCadastraProduto, "DIPI", "ID", "1", "",
     "frmProdutos: cdsCadProdutosIDTABDCB:=1; edDescricaoDCB=00001 - DIPIRONA; >?dbedApresentacaoMedicamento"},
    // Classes of NF-e, of NFS-e or exactly of the NFC-e.
    {T::tIBSCBS, R::trCadastraProduto, "", "CCLASS_COD", "000001,000002,000004", "000001",
     "frmProdutos: edIBSCBS=000001; edIBSCBSDescricao=INTEGRAL; >edTributacao"},
    {T::tbVacinas, R::trCadastraProduto, "RAB", "ID", "1", "", "frmProdutos: cdsCadProdutosIDVACINA:=1; dbedVacinaDescricao=ANTIRRABICA"},
    {T::tbVacinas, R::trDAV, "RAB", "ID", "1", "", "frmDAV: edVacinaCodigo=1; edVacinaDescricao=ANTIRRABICA"},
    {T::tbVacinas, R::trAnimais, "RAB", "ID", "1", "", "frmAnimais: edVacinaCodigo=1; edVacinaDescricao=ANTIRRABICA"},
    // Labels, adjustments and price lists.
    {T::tEtiqueta, R::trEtiqueta, "GONDOLA", "ID", "1,2", "1", "frmEtiqueta: IDEtiqueta:=1"},
    {T::tAjusteEstoque, R::trAjustePreco, "5", "ID", "15,5", "5", "frmAjustePrecos: IDAjusteEstoque:=5"},
    {T::tbAjustePreco, R::trEtiqueta, "QUALQUER", "ID", "1", "", "frmEtiqueta: IDAJUSTEPRECO:=1"},
    {T::tbListaPreco, R::trEtiqueta, "QUALQUER", "ID", "1,2,4,5", "4", "frmEtiqueta: IDLISTAPRECO:=4"},
    {T::tbListaPreco, R::trProdutos, "", "ID", "1,2,4,5", "1", "frmProdutos: "},
    // Species (newest letters first), breeds starting with the text, animals.
    {T::tbEspecies, R::trRacas, "INA", "ID", "1,2", "1", "frmRaca: cdsCadRacasIDESPECIE:=1; dbedEspecieDescricao=CANINA; >dbcbPelos"},
    {T::tbEspecies, R::trAnimais, "FEL", "ID", "2", "",
     "frmAnimais: cdsCadPetShopIDESPECIE:=2; dbedEspecieDescricao=FELINA; >dbedPeso"},
    {T::tbRacas, R::trAnimais, "LAB", "ID", "1", "",
     "frmAnimais: cdsCadPetShopIDRACA:=1; dbedRacaDescricao=LABRADOR; >?dbedPelagem; >?btnEspecie"},
    {T::tbAnimais, R::trDAV, "", "ID", "1,2", "1", "frmDAV: edPetCodigo=1; edPetDescricao=REX; dbedPessoa=1; edPetPeso=30,5"},
    {T::tbAnimais, R::trConsultaDAV, "TO", "ID", "2", "", "frmConsultaDAV: edAnimalCodigo=2; edAnimalDescricao=TOTO"},
    {T::tbAnimais, R::trReceitas, "REX", "ID", "1", "", "frmReceitas: cdsCadastroIDANIMAL:=1; edPetDescricao=REX; cdsCadastroPESO:=30,5"},

    // Operations: active ones, never the change, closing, split or "DIVERSOS" rows.
    {T::tOperacao, R::trRelOperacoes, "", "CODIGO", "1,5,6,7,8,9", "7", "frmRelOperacoes: edOperacao=7; edOperacaoDescricao=DEVOLUCAO VENDA"},
    {T::tOperacao, R::trLanGerePesquisa, "VENDA A", "CODIGO", "1", "",
     "frmLancamentosGerenciais: edOperacao=1; edOperacaoDescricao=VENDA A VISTA; >edpessoa"},
    {T::tOperacao, R::trRelBalancoGerencial, "SAQUE", "CODIGO", "6", "",
     "frmRelBalancoGerencial: edOperacao=6; edOperacaoDescricao=SAQUE BANCO; >edpessoa"},
    {T::tOperacao, R::trCadCheque, "SAQUE", "CODIGO", "6", "", "frmCheque: edOperacao=6; edOperacaoDescricao=SAQUE BANCO"},
    {T::tOperacao, R::trLancaGerencial, "SAQUE", "CODIGO", "6", "",
     "frmLancaGerencial: edOperacao=6; edOperacaoDescricao=SAQUE BANCO; >?dbedHistorico"},
    {T::tOperacao, R::trConfigJurosCR, "VENDA A", "CODIGO", "1", "", "frmConfigGeral: cdsCadAutomatizado.JUROSCR:=1"},
    {T::tOperacao, R::trConfigTaxaDebito, "SAQUE", "CODIGO", "6", "", "frmConfigGeral: cdsCadAutomatizado.TAXACARTOESDEBITO:=6"},
    // The users register: sale and return kinds linked to a CFOP of the logged company, once each.
    {T::tOperacao, R::trUsuarios, "", "CODIGO", "1,7", "1",
     "frmUsuarios: recBuscaOperacoes.OnClear(); recBuscaOperacoes.CODIGO:=1; recBuscaOperacoes.DESCRICAO:=VENDA A VISTA; "
     "edtDescOperacoes=VENDA A VISTA", 0, [](TfrmBuscasLogic& l) { l.Origem.UsuariosAberto = true; }},
    // A transfer out of the cash offers kind 4, out of a bank kind 6; the side written follows the
    // transfer's kind.
    {T::tOperacao, R::trTransferenciaCaixa, "", "CODIGO", "5", "",
     "frmTransferencias: edOperacaoBanco=5; edOperacaoDescricaoBanco=SANGRIA CAIXA", 0,
     [](TfrmBuscasLogic& l) { l.Origem.Transferencias = {true, "C", "C", ""}; }},
    {T::tOperacao, R::trTransferenciaCaixa, "", "CODIGO", "6", "",
     "frmTransferencias: edOperacao=6; edOperacaoDescricao=SAQUE BANCO", 0,
     [](TfrmBuscasLogic& l) { l.Origem.Transferencias = {true, "B", "B", ""}; }},
    {T::tOperacao, R::trChequeBaixa, "", "CODIGO", "5,6", "5", "frmChequeBaixa: edOperacao=5; edOperacaoDescricao=SANGRIA CAIXA", 0,
     [](TfrmBuscasLogic& l) { l.Origem.ChequeBaixa = {true, false}; }},
    {T::tbTodasOP, R::trConsultaDOC, "", "CODIGO", "1,7", "1", "frmConsultaDoc: edOperacao=1; edDescOperacao=VENDA A VISTA"},
    // Management accounts: no "=" lines; a screen's code offers its accounts and those of screen 1.
    {T::tContaGerencial, R::trRelAcumulador, "", "CODIGO", "1,2,4,5", "5", "frmRelAcumulador: edConta=5; edContaDescricao=FRETE; >edConta"},
    {T::tContaGerencial, R::trLanGerePesquisa, "", "CODIGO", "2,4", "2",
     "frmLancamentosGerenciais: edConta=2; edContaDescricao=VENDAS BALCAO; >edOperacao", 0,
     [](TfrmBuscasLogic& l) { l.Origem.CodigoTela = 3; }},
    // A grouping account writes nothing in the posting query.
    {T::tContaGerencial, R::trLanGerePesquisa, "RECEITA", "CODIGO", "1", "", "frmLancamentosGerenciais: "},
    {T::tContaGerencial, R::trCadOperacao, "", "CODIGO", "1,2,4,5", "4", "frmOperacoes: edConta=4; edContaDescricao=ALUGUEL; >dblcCentroCusto", 0,
     [](TfrmBuscasLogic& l) { l.Origem.OperacoesAberto = true; l.Origem.CodigoTela = 3; }},
    {T::tContaGerencial, R::trLancaCheque, "FRETE", "CODIGO", "5", "", "frmCheque: Edit1=5; edContaDescricao=FRETE; >edValor"},
    {T::tContaGerencialEsp, R::trLancaGerencial, "", "CODIGO", "2", "",
     "frmLancaGerencial: edConta=2; edContaDescricao=VENDAS BALCAO; >edValor", 0, [](TfrmBuscasLogic& l) { l.ID = 1; }},
    {T::tAcumulador, R::trCadDuplicata, "BEB", "ID", "1", "", "frmDuplicatas: edCodAcumulador=1; edNomeAcumulador=BEBIDAS; >btnGrava"},
    {T::tAcumulador, R::trRelAcumulador, "LIMP", "ID", "2", "", "frmRelAcumulador: edAcumulador=2; edAcumuladorDescri=LIMPEZA; >edAcumulador"},
    // Cash openings of the period by their whole number or by the cashier's name's start.
    {T::tCaixa, R::trRelVendas, "21", "CAIXA", "21", "", "frmRelVendas: edCaixa=21; edNomeCaixa=ANA VENDEDORA; >dtDataI"},
    {T::tCaixa, R::trRelVendas, "2", "CAIXA", "", "", ": "},
    {T::tCaixa, R::trGestaoCaixa, "ANA", "CAIXA", "21", "", "frmGestaoCaixa: edCaixa=21; edCaixaDescricao=ANA VENDEDORA; >dblcVendedor"},
    {T::tCaixa, R::trrMovimento, "BRU", "CAIXA", "22", "",
     "frmMovimentos: edCaixa=22; edCaixaDescricao=BRUNO CLIENTE; btnPesquisarClick()"},
    {T::tCaixa, R::trRelPDVCaixa, "BRU", "CAIXA", "22", "", "frmRelPDVValoresAlterados: edNomeCaixa=BRUNO CLIENTE; edCaixa=22"},
    {T::tbClassificacao, R::trBaixaDuplicata, "OURO", "ID", "50", "",
     "frmBaixaContas: edCodClassificacao=50; edClassificacao=OURO; >?edDuplicata"},
    {T::tbClassificacao, R::trRelFluxoFinanceiro, "OURO", "ID", "50", "",
     "frmFluxoFinanceiro: edClassificacao=50; edDescricaoClassificacao=OURO; >edVendedor"},
    {T::tbClassificacaoDPL, R::trAlteraDPL, "ALUGUE", "ID", "1,3", "1", "frmAlteraDpl: edClassificacaoDPL=1; edDescClassificacaoDPL=ALUGUEIS"},
    {T::tbClassificacaoDPL, R::trBaixaDuplicata, "GERADOR", "ID", "3", "",
     "frmBaixaContas: edClassificacaoDPL=3; edDescClassificacaoDPL=ENERGIA; >?edDuplicata"},
    {T::tContaReceita, R::trCadContaContabil, "CAIXA", "CODIGO", "1.01", "", "frmPlanoContaC: edConta=1.01; edContaDescricao=CAIXA GERAL", 0,
     [](TfrmBuscasLogic& l) { l.Origem.TabelaPCRFB = "A"; }},
    {T::tContaEsocial, R::trCadOperacao, "BASE", "CODIGO", "1000", "", "frmOperacoes: edContaESocial=1000; edNomeESocial=SALARIO"},
    {T::tReciboAvulso, R::trReimpressaoRecibo, "ANA", "ID", "1", "", "frmReciboAvulso: IDRecibo:=1"},
    {T::tbCadMoeda, R::trCadCotacaoMoeda, "DOLAR", "ID", "50", "", "frmCadCotacaoMoeda: edCodMoeda=50; edDescricaoMoeda=DOLAR AMERICANO"},
    // A remittance whose number starts with the text, or of the period.
    {T::tbBoletoRemessa, R::trEmailBoleto, "7", "ID", "7,8", "7",
     "TBoletoRemessas: ID:=7; NUMEROORDEM:=1; DATA:=05/01/2020 10:00:00; QUANTIDADE:=3; IDCARTEIRABOLETO:=1; IDBANCO:=90; "
     "BANCO:=BANCO REMESSA; VALORTOTAL:=150,5"},
    {T::tbPermissoesEspeciais, R::trUsuarios, "TESTE DE", "CODIGO", "900", "",
     "frmUsuarios: PermissaoEspecial.OnClear(); PermissaoEspecial.CODIGO:=900; "
     "PermissaoEspecial.DESCRICAO:=900 - TESTE DE PERMISSAO; edDescPermissaoEspecial=900 - TESTE DE PERMISSAO"},
    {T::tbCFOP, R::trUsuarios, "5102", "CODIGO", "1", "",
     "frmUsuarios: recBuscaCFOP.OnClear(); recBuscaCFOP.CODIGO:=1; recBuscaCFOP.CFOP:=5102; "
     "recBuscaCFOP.DESCRICAO:=5102 - VENDA MERCADORIA; edtDescCFOP=5102 - VENDA MERCADORIA"},

    // Documents: a number matches whole, a name by part; cancelled documents never.
    {T::tDocumentos, R::trDevSaida, "101", "CODIGO", "1", "", ": "},
    {T::tDocumentos, R::trDevSaida, "", "CODIGO", "1,2", "2", ": "},
    {T::tDocumentos, R::trDevSaidaRetirada, "", "CODIGO", "2", "", ": "},
    {T::tDocumentos, R::trDevEntrada, "ANA", "CODIGO", "3,5", "3", ": "},
    {T::tDocumentos, R::trAjustePreco, "55", "CODIGO", "3", "", "frmAjustePrecos: IDNF:=3"},
    {T::tDocumentos, R::trEtiqueta, "FORNECEDORA", "CODIGO", "3", "", "frmEtiqueta: IDNF:=3"},
    {T::tDocumentos, R::trCadProdPacote, "", "CODIGO", "3", "", "frmProdutos: vIDNFPacote:=3"},
    // The manifest: with no text the company's NF-e and NFC-e with a key; with one also transport documents.
    {T::tDocumentos, R::trMDFE, "", "DOCUMENTO", "101,1010", "1010",
     "frmEmissorMDFe: edChaveCTE=41260111222333000181550010000010101000010100"},
    {T::tDocumentos, R::trMDFE, "TRANSPORTES", "DOCUMENTO", "500", "", "frmEmissorMDFe: edChaveCTE=41260111222333000181570010000005001000005000"},
    // An observation after what the memo holds, or alone.
    {T::tbObservacao, R::trDAV, "", "ID", "1", "", "frmDAV: dbmmObs=CLIENTE VIP. ENTREGAR PELA MANHA", 0,
     [](TfrmBuscasLogic& l) { l.Origem.TipoDAV = TOrigemBusca::TDAV::tDTPreVenda; l.Origem.MemoObservacao = "CLIENTE VIP"; }},
    {T::tbObservacao, R::trNOTAFISCAL, "", "ID", "2", "", "frmNF: dbmmObs=NAO DOBRAR", 0,
     [](TfrmBuscasLogic& l) { l.Origem.NFTipoDocumento = TOrigemBusca::TDocumentoNF::tdSaida; }},
    // Comandas: open ones only for an item; deliveries.
    {T::tbComandas, R::trComanda, "", "ID", "1,3", "1", "frmComandaItens: edPesquisaProduto=10; Seleciona(); edPesquisaProduto="},
    {T::tbComandas, R::trRelComandas, "", "ID", "1,2", "2", ": ", 0,
     [](TfrmBuscasLogic& l) { l.Origem.ConsultaComandas = TOrigemBusca::TConsultaComandas::tConsultaComandas; }},
    {T::tbDelivery, R::trComanda, "ANA", "CODIGO", "30", "", "frmComandaItens: edPesquisaProduto=30; Seleciona(); edPesquisaProduto="},
    {T::tAbreComanda, R::trpAbreComanda, "", "CODIGO", "1", "", "frmComandaItens: edPesquisaProduto=1*1; >edPesquisaProduto"},
    {T::tAgrupadores, R::trNOTAFISCAL, "", "ID", "1,2", "2", "frmNF: Variavel.IDAGRUPADORES:=2; Variavel.NOMEAGRUPADOR:=ALMOCO"},
    {T::tAgrupadores, R::trDAV, "BEB", "ID", "1", "", "frmDAV: Variavel.IDAGRUPADORES:=1; Variavel.NOMEAGRUPADOR:=BEBIDAS"},
    // Active reservations of the company.
    {T::tbReservaItens, R::trNFRervaItens, "ANA", "ID", "1", "", ": "},
    {T::tPacotes, R::trCadReserva, "FIM", "ID", "1", "", "frmReservas: edIDPacotes=1; edDescPacote=PACOTE FIM DE SEMANA"},
    {T::tPacotes, R::trCadRegistro, "FIM", "ID", "1", "", "frmRegistros: edIDPacotes=1; edDescPacote=PACOTE FIM DE SEMANA"},
    // Active NF-e and NFC-e models of the logged company.
    {T::tbModelo, R::trConsultaDOC, "QUALQUER", "CODIGO", "91", "", "TCONVERTER_PARA_NF: IDMODELO:=91; MODELO:=65; SERIE:=2"},
};

TEST_F(BuscasLogic, EachKindListsItsRowsAndHandsThePairsValues)
{
  for (const TCaso& c : kCasos) {
    std::ostringstream nome;
    PrintTo(c, &nome);
    SCOPED_TRACE(nome.str());
    Recebidos.clear();
    m_msg.Shown.clear();
    Configura("CTE", c.Cte);
    auto l = Logica(c.Busca, c.Retorno);
    if (c.Prepara) c.Prepara(*l);
    EXPECT_EQ(Ordena(Busca(*l, c.Texto, c.Coluna)), Ordena(c.Listados)) << m_msg.Describe();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{});
    if (!Posiciona(*l, c.Coluna, c.Escolhe)) {
      ADD_FAILURE() << c.Escolhe << " not listed";
      continue;
    }
    const std::string escolhido = l->cdsConsulta.IsEmpty() ? "" : l->cdsConsulta.FieldByName(c.Coluna).AsString();
    l->Seleciona();
    EXPECT_TRUE(l->Fechar);
    if (std::string(c.Listados).empty()) {
      EXPECT_TRUE(Recebidos.empty()) << "an empty list hands nothing";
      continue;
    }
    if (Recebidos.size() != 1u) {
      ADD_FAILURE() << Recebidos.size() << " handed";
      continue;
    }
    EXPECT_EQ(Escritas(Recebidos[0]), c.Recebe);
    EXPECT_EQ(Recebidos[0].Retorno, c.Retorno);
    EXPECT_EQ(Recebidos[0].Linha.at(c.Coluna).AsString(), escolhido);
  }
}

} // namespace

namespace {

// Many customers: the row limit of the people searches.
class BuscasLimite : public BuscasLogic {
protected:
  BuscasLimite()
  {
    Run("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 400) DO BEGIN "
        "INSERT INTO PESSOAS (CODIGO, NOME, CLIENTE, ATIVO, CIDADE) VALUES (:I, 'CLIENTE EM MASSA ' || :I, 1, 1, 900); "
        "I = I + 1; END END");
  }
};

TEST_F(BuscasLimite, PeopleSearchesListAtMostTheSettingsRowsNewestFirstWhenAsked)
{
  struct {
    int Quantidade, Desc;
    int Linhas;
    const char* Primeiro;
  } casos[] = {{0, 0, 100, "100"}, {-3, 0, 100, "100"}, {250, 0, 250, "100"}, {250, 1, 250, "399"}, {1000, 0, 300, "100"}};
  for (const auto& c : casos) {
    Configura("PESSOA_QUANTIDADE_PESQUISA", c.Quantidade);
    Configura("PESSOA_ORDERDESC", c.Desc);
    auto l = Logica(T::tPessoas, R::trCadDuplicata);
    Busca(*l, "EM MASSA", "CODIGO");
    EXPECT_EQ(l->cdsConsulta.RecordCount(), c.Linhas) << c.Quantidade << "/" << c.Desc;
    // The cursor starts on the first row of the order.
    EXPECT_EQ(l->cdsConsulta.RecNo(), 1);
    EXPECT_EQ(l->cdsConsulta.FieldByName("CODIGO").AsString(), c.Primeiro) << c.Quantidade << "/" << c.Desc;
    if (c.Desc == 1) { EXPECT_EQ(l->cdsConsulta.ValueAt(2, "CODIGO").AsString(), "398"); }
  }
}

TEST_F(BuscasLogic, TheTypedTextIsSearchedAsTypedAndNeverChangesTheStatement)
{
  struct {
    const char* Texto;
    const char* Listados;
  } casos[] = {
      {"D'ARC", "7"},        // a quote is a letter of the name
      {"50%", "8"},          // as typed, the percent sign also matches anything after 50
      {"'; DELETE FROM PESSOAS; --", ""},
      {"ANA' OR '1'='1", ""},
      {"", "1,7,8,10"},      // an empty text lists every active customer
  };
  for (const auto& c : casos) {
    auto l = Logica(T::tPessoas, R::trCadDuplicata);
    EXPECT_EQ(Busca(*l, c.Texto, "CODIGO"), c.Listados) << c.Texto;
  }
  EXPECT_EQ(Mensagens(), std::vector<std::string>{});
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PESSOAS"), "11");
  // The product search passes the text to the procedure bare: a quote names no product.
  auto p = Logica(T::tProdutos, R::trSimilar);
  EXPECT_EQ(Busca(*p, "ARROZ' --", "CODIGO"), "");
  EXPECT_EQ(Busca(*p, "%", "CODIGO"), "");
}

TEST_F(BuscasLogic, AKindOpenedWithoutAReturnKindAnswersAsTheInvoiceItemAndEscOrAnEmptyListWriteNothing)
{
  TfrmBuscasLogic l(*m_dm, m_msg, &Config, 1, 1);
  EXPECT_EQ(l.TipoBusca, T::tPessoas);
  EXPECT_EQ(l.TipoRetorno, R::trNFProduto);
  EXPECT_EQ(l.ID, 0);
  l.OnSeleciona = [this](const TSelecaoBusca& s) { Recebidos.push_back(s); };
  EXPECT_EQ(Busca(l, "BRUNO", "CODIGO"), "10");
  l.Cancela();
  EXPECT_TRUE(l.Fechar);
  EXPECT_TRUE(Recebidos.empty());

  l.Fechar = false;
  EXPECT_EQ(Busca(l, "NINGUEM", "CODIGO"), "");
  l.Seleciona();
  EXPECT_TRUE(l.Fechar);
  EXPECT_TRUE(Recebidos.empty());

  l.Fechar = false;
  EXPECT_EQ(Busca(l, "BRUNO", "CODIGO"), "10");
  l.Seleciona();
  ASSERT_EQ(Recebidos.size(), 1u);
  EXPECT_EQ(Recebidos[0].Retorno, R::trNFProduto);
  EXPECT_EQ(Recebidos[0].Linha.at("CODIGO").AsInteger(), 10);
  EXPECT_EQ(Recebidos[0].Linha.at("NOME").AsString(), "BRUNO CLIENTE");
  EXPECT_TRUE(Recebidos[0].Escritas.empty());
}

TEST_F(BuscasLogic, TheTimerSearchesOnceAnIntervalAfterTheFirstKeyHoweverFastOneTypesAndNeverAtZero)
{
  auto l = Logica(T::tPessoas, R::trCadDuplicata);
  l->AbreTela(Now());
  const int abertura = l->Pesquisas();
  EXPECT_EQ(abertura, 2) << "each date assignment of the opening searches";
  EXPECT_EQ(l->Intervalo(), 300);

  // A key every 100 ms for 1.2 s: a search one interval after the first key that follows the last
  // search, none postponed by the keys typed meanwhile.
  std::vector<int64_t> disparos;
  for (int64_t t = 0; t <= 1200; t += 10) {
    if (t % 100 == 0) l->edPesquisaKeyUp(t);
    if (l->tmPesquisaTimer(t)) disparos.push_back(t);
  }
  EXPECT_EQ(disparos, (std::vector<int64_t>{300, 700, 1100}));
  EXPECT_EQ(l->Pesquisas(), abertura + 3);

  // Keys stop: the search the last key enabled still runs once, then nothing more.
  l->edPesquisaKeyUp(1250);
  EXPECT_FALSE(l->tmPesquisaTimer(1490));
  EXPECT_TRUE(l->tmPesquisaTimer(1500));
  EXPECT_FALSE(l->tmPesquisaTimer(5000));
  EXPECT_EQ(l->ProximoDisparo(), -1);

  Configura("G_DELAYBUSCAS", 0);
  auto zero = Logica(T::tPessoas, R::trCadDuplicata);
  zero->AbreTela(Now());
  EXPECT_EQ(zero->cdsConsulta.RecordCount(), 4) << "the opening still lists";
  for (int64_t t = 0; t <= 2000; t += 50) {
    zero->edPesquisaKeyUp(t);
    EXPECT_FALSE(zero->tmPesquisaTimer(t));
  }
  EXPECT_EQ(zero->Pesquisas(), 2);
  zero->dtDataIChange(Now());
  EXPECT_EQ(zero->Pesquisas(), 3) << "a date change searches at once";
}

// Typed and chosen before the search's delay is over: the choice is among what was typed, not the row
// the list showed before. With no search waiting, or one waiting on the text already searched (a key
// that moved in the list), the current row is chosen as it stands.
TEST_F(BuscasLogic, EnterBeforeTheDelayIsOverChoosesAmongWhatWasTyped)
{
  struct TCaso {
    const char* Nome;
    const char* Texto;  // typed after the opening's search ("" none)
    bool Espera;        // a key released since, the search waiting for its delay
    int Linha;          // the row moved to before Enter (1 the first)
    const char* Escolhido;  // "" the row moved to
  };
  const TCaso casos[] = {
      {"typed, search waiting", "BRUNO", true, 1, "10"},
      {"typed, no search waiting", "BRUNO", false, 1, ""},
      {"moved in the list, its key released", "", true, 2, ""},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Recebidos.clear();
    auto l = Logica(T::tPessoas, R::trNFProduto);
    l->OnSeleciona = [this](const TSelecaoBusca& s) { Recebidos.push_back(s); };
    l->AbreTela(Now());
    ASSERT_GT(l->Intervalo(), 0);
    ASSERT_GE(l->cdsConsulta.RecordCount(), 2);
    if (*c.Texto) l->SetTexto(c.Texto);
    l->cdsConsulta.SetRecNo(c.Linha);
    const std::string atual = l->cdsConsulta.FieldByName("CODIGO").AsString();
    if (c.Espera) l->edPesquisaKeyUp(0);
    l->Seleciona();
    ASSERT_EQ(Recebidos.size(), 1u);
    EXPECT_EQ(Recebidos[0].Linha.at("CODIGO").AsString(), *c.Escolhido ? std::string(c.Escolhido) : atual);
    EXPECT_EQ(l->ProximoDisparo(), -1);
  }
}

TEST_F(BuscasLogic, AFailedSearchSaysSoWithTheDetailsAndKeepsThePreviousList)
{
  auto l = Logica(T::tCidades, R::trCliForn);
  EXPECT_EQ(Busca(*l, "MARI", "CODIGO"), "900");
  Run("ALTER TABLE CIDADE DROP ATIVO");
  l->SetTexto("CURI");
  l->Pesquisa();
  const auto m = Mensagens();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], "MSG_ERR Não foi possível enviar a solicitação!");
  EXPECT_NE(m_msg.Shown[0].Detalhes.find("ATIVO"), std::string::npos) << m_msg.Shown[0].Detalhes;
  EXPECT_EQ(Lista(*l, "CODIGO"), "900");
}

TEST_F(BuscasLogic, ClickingATitleSortsAscendingAndASecondClickKeepsIt)
{
  auto l = Logica(T::tPessoas, R::trCadDuplicata);
  Busca(*l, "", "CODIGO");
  l->dbgConsultaTitleClick("NOME");
  EXPECT_EQ(Lista(*l, "CODIGO"), "8,1,7,10");
  l->dbgConsultaTitleClick("NOME");
  EXPECT_EQ(Lista(*l, "CODIGO"), "8,1,7,10");
  l->dbgConsultaTitleClick("NAO_EXISTE");
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"MSG_ERR Não foi possível enviar a solicitação!"});
}

// A document with its receivables and commissions, sold by seller 6; seller 12 takes it over.
class BuscasVendedor : public BuscasLogic {
protected:
  BuscasVendedor()
  {
    Run("INSERT INTO PESSOAS (CODIGO, NOME, VENDEDOR, FUNCIONARIO, ATIVO, CIDADE) VALUES (12, 'CARLA VENDEDORA', 1, 1, 1, 900)");
    Run("INSERT INTO NF (CODIGO, TIPO, IDVENDEDOR) VALUES (500, 'SP', 6)");
    Run("INSERT INTO DUPLICATAS (IDNF, IDVENDEDOR) VALUES (500, 6)");
    Run("INSERT INTO NF_COMISSAO (IDNF, IDVENDEDOR) VALUES (500, 6)");
    Run("INSERT INTO COMISSAO_PRAZO (IDNF, IDVENDEDOR) VALUES (500, 6)");
    Run("INSERT INTO COMISSAO_VISTA (IDNF, IDVENDEDOR) VALUES (500, 6)");
  }
  std::string Vendedores() const
  {
    return Le("SELECT (SELECT LIST(IDVENDEDOR) FROM NF WHERE CODIGO = 500) || '/' || "
              "(SELECT LIST(IDVENDEDOR) FROM DUPLICATAS WHERE IDNF = 500) || '/' || "
              "(SELECT LIST(IDVENDEDOR) FROM NF_COMISSAO WHERE IDNF = 500) || '/' || "
              "(SELECT LIST(IDVENDEDOR) FROM COMISSAO_PRAZO WHERE IDNF = 500) || '/' || "
              "(SELECT LIST(IDVENDEDOR) FROM COMISSAO_VISTA WHERE IDNF = 500) FROM RDB$DATABASE");
  }
};

TEST_F(BuscasVendedor, MovingADocumentToAnotherSellerMovesItAndItsCommissionsTogetherOrNotAtAll)
{
  auto l = Logica(T::tVendedor, R::trConsultaDOC);
  l->Origem.DocumentoConsulta = 500;
  EXPECT_EQ(Busca(*l, "VENDEDORA", "CODIGO"), "6,12");
  ASSERT_TRUE(Posiciona(*l, "CODIGO", "12"));

  // The last statement fails: nothing moved, no "Concluído!", the form stays open.
  Run("CREATE EXCEPTION E_BLOQUEIO 'comissao fechada'");
  Run("CREATE TRIGGER COMISSAO_VISTA_BLOQUEIO FOR COMISSAO_VISTA BEFORE UPDATE AS BEGIN EXCEPTION E_BLOQUEIO; END");
  l->Seleciona();
  EXPECT_FALSE(l->Fechar);
  EXPECT_TRUE(Recebidos.empty());
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"MSG_ERR Não foi possível enviar a solicitação!"});
  EXPECT_NE(m_msg.Shown[0].Detalhes.find("comissao fechada"), std::string::npos) << m_msg.Shown[0].Detalhes;
  EXPECT_EQ(Vendedores(), "6/6/6/6/6");

  m_msg.Shown.clear();
  Run("DROP TRIGGER COMISSAO_VISTA_BLOQUEIO");
  l->Seleciona();
  EXPECT_TRUE(l->Fechar);
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OK Concluído!"});
  EXPECT_EQ(Vendedores(), "12/12/12/12/12");
  ASSERT_EQ(Recebidos.size(), 1u);
  EXPECT_EQ(Escritas(Recebidos[0]), "frmConsultaDoc: ");
}

TEST_F(BuscasLogic, ThePriceChoiceOfASaleListsPositivePricesAndListsValidTodayAndLeavesTheChoice)
{
  struct {
    const char* Produto;
    const char* Listados;
    const char* Escolhe;
  } casos[] = {{"1", "-9999,9998,1,5", "9998"}, {"2", "", ""}, {"", "", ""}};
  for (const auto& c : casos) {
    m_dm->Var_ListaIDProduto = c.Produto;
    m_dm->Var_ListaIDLista = 77;
    auto l = Logica(T::tbListaPreco, R::trPDVNovo);
    EXPECT_TRUE(l->EscondePesquisa());
    EXPECT_EQ(Busca(*l, "IGNORADO", "ID"), c.Listados) << c.Produto;
    ASSERT_TRUE(Posiciona(*l, "ID", c.Escolhe));
    l->Seleciona();
    EXPECT_EQ(m_dm->Var_ListaIDLista, c.Escolhe[0] ? std::stoi(c.Escolhe) : 77) << c.Produto;
  }
  EXPECT_EQ(Mensagens(), std::vector<std::string>{});
}

TEST_F(BuscasLogic, AListChosenForTheProductBeingEditedIsAddedOnce)
{
  db::ClientDataSet listas;
  listas.CreateDataSet({{"ID", db::TFieldType::ftInteger},
                        {"DESCRICAO", db::TFieldType::ftString, 255},
                        {"PRODUTO", db::TFieldType::ftString, 255},
                        {"VALOR", db::TFieldType::ftBCD, 0, 4},
                        {"PERCENTUAL", db::TFieldType::ftBCD, 0, 2}});
  for (int vez = 0; vez < 2; ++vez) {
    auto l = Logica(T::tbListaPreco, R::trProdutos);
    l->Origem.cdsLISTAPRECO = &listas;
    l->Origem.ProdutoDescricao = "ARROZ 5KG";
    Busca(*l, "", "ID");
    ASSERT_TRUE(Posiciona(*l, "ID", "4"));
    l->Seleciona();
    EXPECT_EQ(m_dm->Var_ListaIDLista, 4);
  }
  ASSERT_EQ(listas.RecordCount(), 1);
  EXPECT_EQ(listas.FieldByName("DESCRICAO").AsString(), "SEM VALOR");
  EXPECT_EQ(listas.FieldByName("PRODUTO").AsString(), "ARROZ 5KG");
  EXPECT_EQ(listas.FieldByName("VALOR").AsCurrency(), Currency());
}

TEST_F(BuscasLogic, TheAnimalSearchOfAScreenWithACustomerListsThatCustomersAnimals)
{
  struct {
    std::vector<std::string> Donos;
    const char* Listados;
  } casos[] = {{{}, "1,2"}, {{"10"}, "2"}, {{"1"}, "1"}, {{"ABC"}, "1,2"}, {{"0"}, "1,2"}, {{"1", "10"}, ""}};
  for (const auto& c : casos) {
    auto l = Logica(T::tbAnimais, R::trDAV);
    l->Origem.CodigosDono = c.Donos;
    EXPECT_EQ(Ordena(Busca(*l, "", "ID")), c.Listados) << c.Donos.size();
  }
}

TEST_F(BuscasLogic, TheWindowOfEachKind)
{
  struct {
    TTipoBusca Busca;
    TTipoRetorno Retorno;
    const char* Caption;
    bool Maximizada, Datas, InfCliente, Cadastros;
  } casos[] = {
      {T::tPessoas, R::trCadDuplicata, "Consulta de Pessoas", true, false, true, true},
      {T::tbFornecedor, R::trCadastraProduto, "Consulta de Fornecedores", true, false, false, true},
      {T::tbFornecedor, R::trTransportadorNF, "Consulta de Fornecedores", true, false, false, false},
      {T::tCidades, R::trCliForn, "Consulta Cidades", false, false, false, false},
      {T::tVeiculo, R::trCTE, "Consulta Veículos", false, false, false, false},
      {T::tProdutos, R::trSimilar, "Consulta de Produtos", true, false, false, false},
      {T::tUnidade, R::trUnSaidaCad, "Consulta de Unidades", false, false, false, true},
      {T::tNCM, R::trProdutos, "Consulta de NCMs", false, false, false, true},
      {T::tbListaPreco, R::trProdutos, "Selecione uma Lista de Preço de Produtos", false, false, false, true},
      {T::tbListaPreco, R::trEtiqueta, "Selecione uma Lista de Preço de Produtos", false, false, false, false},
      {T::tbRacas, R::trAnimais, "Consulta de Raças de Animais", false, false, false, true},
      // Cash openings, receipts and remittances by period; a purchase for a package product too.
      {T::tCaixa, R::trRelVendas, "Consulta Caixas", false, true, false, false},
      {T::tReciboAvulso, R::trReimpressaoRecibo, "Consulta de Recibos Avulsos.", true, true, false, false},
      {T::tbBoletoRemessa, R::trEmailBoleto, "Selecione uma Remessa", false, true, false, false},
      {T::tDocumentos, R::trCadProdPacote, "Busca Documentos", true, true, false, false},
      {T::tDocumentos, R::trDevSaida, "Busca Documentos", true, false, false, false},
      {T::tbClassificacaoDPL, R::trCadDuplicata, "Consulta Classificação de Duplicatas", true, false, false, false},
      {T::tOperacao, R::trUsuarios, "Consulta de Operações", false, false, false, true},
      {T::tbComandas, R::trConsultaComandas, "Consulta Comandas Vazias", false, false, false, false},
      // A kind not listed yet opens with the form's own caption and an empty list.
      {T::tNFAdicao, R::trNFAdicao, "Formulário de Busca", false, false, false, false},
  };
  for (const auto& c : casos) {
    auto l = Logica(c.Busca, c.Retorno);
    l->AbreTela(Now());
    EXPECT_EQ(l->Caption, c.Caption);
    EXPECT_EQ(l->Maximizada, c.Maximizada) << c.Caption;
    EXPECT_EQ(l->DatasVisiveis, c.Datas) << c.Caption;
    EXPECT_EQ(l->InfClienteVisivel, c.InfCliente) << c.Caption;
    EXPECT_EQ(l->AbrirCadastrosVisivel, c.Cadastros) << NomeTipoBusca(c.Busca) << "/" << NomeTipoRetorno(c.Retorno);
  }
  // Rental mode shows the period of the product search, without labels.
  Configura("NF_LOCACAO", 1);
  auto p = Logica(T::tProdutos, R::trSimilar);
  p->AbreTela(Now());
  EXPECT_TRUE(p->DatasVisiveis);
  EXPECT_FALSE(p->RotulosDatasVisiveis);
  // From the invoice form the people search offers no register.
  auto n = Logica(T::tPessoas, R::trCadDuplicata);
  n->Origem.NFAberta = true;
  EXPECT_FALSE(n->HabilitaBusca());
  EXPECT_EQ(Mensagens(), std::vector<std::string>{});
}

TEST_F(BuscasLogic, OpeningTheRegistersRunsTheMenusCommandAndRefreshesTheList)
{
  struct {
    TTipoBusca Busca;
    TTipoRetorno Retorno;
    const char* Comando;
    bool Atualiza;
  } casos[] = {
      {T::tPessoas, R::trCadDuplicata, "APessoas1", true},
      {T::tProdutoMarca, R::trCadastraProduto, "DMarca1", true},
      {T::tUnidade, R::trUnSaidaCad, "N5UnidadesdeMedida1", true},
      {T::tNCM, R::trProdutos, "N7NCM1", true},
      {T::tbEspecies, R::trAnimais, "TfrmEspecie", false},
      {T::tbListaPreco, R::trProdutos, "TfrmListaPreco", true},
      {T::tProdutoMarca, R::trEtiqueta, "", false},
  };
  for (const auto& c : casos) {
    auto l = Logica(c.Busca, c.Retorno);
    std::vector<std::string> rodados;
    l->AbreCadastro = [&](const std::string& comando) { rodados.push_back(comando); };
    l->AbreTela(Now());
    const int antes = l->Pesquisas();
    l->ABRIRCADASTROS1Click();
    EXPECT_EQ(rodados, c.Comando[0] ? std::vector<std::string>{c.Comando} : std::vector<std::string>{}) << c.Comando;
    EXPECT_EQ(l->Pesquisas() - antes, c.Atualiza ? 1 : 0) << c.Comando;
  }
}

TEST_F(BuscasLogic, F5IdentifiesTheCustomerAndChoosesThePersonOfItsDocument)
{
  auto l = Logica(T::tPessoas, R::trCadDuplicata);
  int chamadas = 0;
  int identificado = 10;
  l->IdentificaConsumidor = [&](TIDENTIFICAPESSOA& r) {
    ++chamadas;
    r.IDPESSOA = identificado;
    r.CPFCNPJ = "66666666666";
  };
  Busca(*l, "ANA", "CODIGO");
  l->btnInfClienteClick();
  EXPECT_EQ(chamadas, 1);
  EXPECT_EQ(l->edPesquisa, "66666666666");
  ASSERT_EQ(Recebidos.size(), 1u);
  EXPECT_EQ(Escritas(Recebidos[0]), "frmDuplicatas: edCodPessoa=10; edPessoa=BRUNO CLIENTE; >edValorDocumento");
  EXPECT_TRUE(l->Fechar);

  // No one identified: nothing chosen; another kind ignores F5.
  identificado = 0;
  auto m = Logica(T::tPessoas, R::trCadDuplicata);
  m->IdentificaConsumidor = l->IdentificaConsumidor;
  Busca(*m, "ANA", "CODIGO");
  m->btnInfClienteClick();
  EXPECT_FALSE(m->Fechar);
  m->IdentificaConsumidor = [](TIDENTIFICAPESSOA&) { throw EAbort("CPF/CNPJ inválido!"); };
  m->btnInfClienteClick();
  EXPECT_FALSE(m->Fechar);
  auto p = Logica(T::tProdutos, R::trSimilar);
  p->IdentificaConsumidor = l->IdentificaConsumidor;
  p->btnInfClienteClick();
  EXPECT_EQ(chamadas, 2);
  EXPECT_EQ(Recebidos.size(), 1u);
  EXPECT_EQ(Mensagens(), std::vector<std::string>{});
}

TEST(TTipoBusca, TheKindsAndReturnKindsKeepTheProgramsOrder)
{
  EXPECT_STREQ(NomeTipoBusca(TTipoBusca::tPessoas), "tPessoas");
  EXPECT_STREQ(NomeTipoBusca(TTipoBusca::tCidades), "tCidades");
  EXPECT_EQ(static_cast<int>(TTipoBusca::tCidades), 18);
  EXPECT_EQ(static_cast<int>(TTipoBusca::tVendedor), 26);
  EXPECT_STREQ(NomeTipoBusca(static_cast<TTipoBusca>(62)), "?");
  EXPECT_STREQ(NomeTipoRetorno(TTipoRetorno::trCliForn), "trCliForn");
  EXPECT_EQ(static_cast<int>(TTipoRetorno::trTransportadorNF), 3);
  EXPECT_EQ(static_cast<int>(TTipoRetorno::trPDVNovo), 94);
  EXPECT_STREQ(NomeTipoRetorno(TTipoRetorno::trCadProdPacote), "trCadProdPacote");
}

} // namespace
