#pragma once
// The lookups that put a description beside a code on the screens (a product's group, brand, unit,
// NCM, tax rule, DCB, an animal's breed, a route, a vaccine), the lot check of controlled and
// lot-tracked products, and the price of a product on the price list that applies to a customer.
//
// Each lookup reads one row of one register by its key with a statement of its own on the working
// connection and fills only the fields it names; a missing row is no error and leaves the record
// with the values given for it below. Database errors are thrown (db::EDatabaseError) after the
// connection's error handler saw them, unless a routine says otherwise.

#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Currency.h"

#include <optional>
#include <string>

struct TMetDiversos {
  int ID = 0;
  std::string Codigo;
  std::string Descricao;
  bool OutroBoolean = false;
  int OutroInteger = 0;
  Currency OutroCurrency;
  std::string OutroString;
};

struct TMetTributacao {
  int ID = 0;
  std::string Descricao;
};

struct TMetPessoas {
  int ID = 0;
  std::string Nome;
};

struct TMetProdutos {
  int ID = 0;
  std::string CodigoGerencial;
  std::string Descricao;
};

struct TMetDCB {
  int ID = 0;
  std::string Code;
  std::string Nome;
};

struct TMetNCM {
  std::string Codigo;
  std::string Descricao;
};

// A delivery route as the comanda and counter screens hold it.
struct TvarROTAS {
  int ID = 0;
  int IDCOMANDA = 0;
  std::string DESCRICAO;
  Currency FRETE;
  std::string TIPO;
  int IDENTREGADOR = 0;
  int IDPESSOA = 0;
  Currency TAXA;
  Currency COUVERT;
  Currency VALORTROCO;
  bool NOVODELIVERY = false;
};

// The price of a product on a list: a fixed price (Valor) or a discount percentage (Percentual).
struct TPrecoLista {
  int IDLista = -1;
  Currency Valor;
  Currency Percentual;
};

// TRIBUTACAO by CODIGO: Descricao (missing: empty).
void RetornaTributacao(TdmConnection& dm, int id, TMetTributacao& r);
// The NCM row of code `ncm` still in force (VIGENCIAF empty or not before today; the lowest CODIGO
// of several): ID <- CODIGO, Descricao (missing: 0 and empty).
void RetornaNCMVigente(TdmConnection& dm, const std::string& ncm, TMetDiversos& r);
// MODELO by CODIGO (the code's text, which must be a number): ID <- CODIGO, Codigo <- MODELO,
// Descricao (missing: 0, "02" and empty).
void RetornaModelo(TdmConnection& dm, const std::string& codigo, TMetDiversos& r);
// CCLASS_TRIB by ID when `id` > 0, else by CCLASS_COD = `codigo`: ID, Codigo <- CCLASS_COD,
// Descricao <- CCLASS_DESC (missing: 0 and empty).
void RetornaCClassTrib(TdmConnection& dm, int id, const std::string& codigo, TMetDiversos& r);
// TIPO_DFE by ID when `id` > 0, else by CODIGO = `codigo`: ID, Codigo, Descricao (missing: 0 and
// empty).
void RetornaTipoDFe(TdmConnection& dm, int id, const std::string& codigo, TMetDiversos& r);
// UNIDADES by CODIGO: Descricao (missing: empty).
void RetornaUnidade(TdmConnection& dm, const std::string& codigo, TMetDiversos& r);
// The first NCM row (by CODIGO) whose NCM holds `texto`: Codigo <- NCM, Descricao (missing: both
// empty).
void RetornaNCM(TdmConnection& dm, const std::string& texto, TMetNCM& r);
// ROTAS by ID; with `id` <= 0 the first route (by ID) above 0: ID, DESCRICAO, FRETE (missing: -1,
// empty, 0).
void RetornaRota(TdmConnection& dm, int id, TvarROTAS& r);
// GRUPO, "SUB-GRUPO", MARCA and ESPECIE by ID: Descricao (missing: empty).
void RetornaGrupo(TdmConnection& dm, int id, TMetDiversos& r);
void RetornaSubGrupo(TdmConnection& dm, int id, TMetDiversos& r);
void RetornaMarca(TdmConnection& dm, int id, TMetDiversos& r);
void RetornaEspecie(TdmConnection& dm, int id, TMetDiversos& r);
// RACA by ID: ID <- id, Descricao, OutroBoolean <- PELOS = 1, OutroInteger <- IDESPECIE (missing:
// -1, empty, false, -1).
void RetornaRaca(TdmConnection& dm, int id, TMetDiversos& r);
// ANIMAIS by ID: ID <- id, Descricao <- NOME, OutroCurrency <- PESO, OutroInteger <- IDPESSOAS (the
// owner) (missing: -1, empty, 0, 0).
void RetornaAnimal(TdmConnection& dm, int id, TMetDiversos& r);
// The product `id` when it is an exam (EXAME = 1): ID <- id, Descricao (missing: -1, empty).
void RetornaExame(TdmConnection& dm, int id, TMetDiversos& r);
// The product `id`: ID <- id, Descricao, OutroInteger <- IDVACINA when above 0, else -1 (missing:
// -1, empty, -1).
void RetornaProdutoVacina(TdmConnection& dm, int id, TMetDiversos& r);
// The active vaccine `id` (VACINAS, ATIVO = 1): ID, Descricao (missing: -1, empty).
void RetornaVacina(TdmConnection& dm, int id, TMetDiversos& r);
// TAB_DCB by ID: ID <- id, Code <- NUMDCB, Nome <- DESCRICAODCB (missing: -1, both empty).
void RetornaDCB(TdmConnection& dm, int id, TMetDCB& r);
// The person `id` whose city is registered: Nome (missing: empty). RetornaVendedor only finds a
// seller (VENDEDOR = 1).
void RetornaPessoa(TdmConnection& dm, int id, TMetPessoas& r);
void RetornaVendedor(TdmConnection& dm, int id, TMetPessoas& r);
// The product `id`: CodigoGerencial (empty when null), Descricao (missing: both empty).
void RetornaProduto(TdmConnection& dm, int id, TMetProdutos& r);

// False when product `produto` is missing, when it is a controlled drug (DRUG_CONTROLADO = 1)
// without lot stock, or when it is lot-tracked (CONTROLELOTE = 1) without lot stock while the
// logged company obliges lots (NF_OBRIGALOTE = 1 in `config`); lot stock is the sum of ESTOQUE of
// its PRODUTO_CONTROLE rows, none or not above 0 counting as without. Otherwise true. A database
// error shows ERR_OTHER with its text and gives false; never throws.
bool VerificaLoteProduto(TdmConnection& dm, TDMConfig& config, int produto) noexcept;

// The sales screens that price an item by list; the search form answers the one that asked.
enum class TRetornoListaPreco { trPDVNovo, trPAFPDV, trNOTAFISCAL, trDAV, trComanda };

// The price-list chooser: the generic search form in its price-list mode.
class IEscolheListaPreco {
public:
  virtual ~IEscolheListaPreco() = default;
  // Shows `listas` (one row per list holding the product, with ID, DESCRICAO, VALOR, PERCENTUAL,
  // QUANTIDADEPACOTE, PRECOPRAZO and PRECOATACADO) modally for the screen `retorno`. Returns the ID
  // of the list the user chose, or nothing when the form was closed without a choice. May throw.
  virtual std::optional<int> EscolheListaPreco(db::ClientDataSet& listas, TRetornoListaPreco retorno) = 0;
};

// Who RetornaPrecoLista asks when the company lets the cashier choose the list.
struct TEscolhaListaPreco {
  IEscolheListaPreco* Escolhe = nullptr;  // nullptr: the first list is taken
  TRetornoListaPreco Retorno = TRetornoListaPreco::trPDVNovo;
};

// The price of product `produto` for customer `cliente` on the list that applies, into `preco`.
// The lists are those holding the product and valid now (DATA not past): every active one when the
// logged company works with active lists (PROD_LISTADEPRECOATIVA = 1 in `config`), else the
// customer's own list when active. The first (by ID) applies, or the one chosen through `escolha`
// when the company shows the lists (PROD_EXIBELISTADELISTAS = 1); its id is left in
// dm.Var_ListaIDLista (-1 when none) and the product in dm.Var_ListaIDProduto. `preco` gets the
// item's VALOR when above 0, or its PERCENTUAL when above 0 (a percentage wins over a value, which
// then is 0); IDLista stays -1. No list, or any error (logged), leaves IDLista -1, Valor 0 and
// Percentual 0. Never throws.
void RetornaPrecoLista(TdmConnection& dm, TDMConfig& config, int cliente, int produto, TPrecoLista& preco,
                       const TEscolhaListaPreco& escolha = {}) noexcept;
