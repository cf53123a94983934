#pragma once
// The writers of a document: they copy a sale, invoice, pre-sale or stay held in datasets shaped
// like the document tables (fields named as the columns) into NF and its child tables, by the rules
// each table keeps, all in the transaction the caller started on its connection object. None of
// them commits or rolls back: the caller commits the whole document once, or rolls it back after a
// failure so that no part of it stays. The receivables and movements of a document are the
// database's (derived from its instalments and payment operations), never written here.
//
//     TFDConnectionMorv conexao(banco);
//     conexao.StartTransaction();
//     TGravacaoDocumento g{conexao, empresa, localEstoque, &config};
//     const int idnf = GravaNF(g, cdsNF, Now());
//     GravaNF_Produtos(g, idnf, true, cdsProdutosNF, fichas);
//     ...
//     conexao.Commit();

#include "core/persistence/uFDConnectionMorv.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <vector>

struct TDadosPIX;

// What every writer of one document is given: the connection object whose transaction the caller
// started, the company logged in, the stock location chosen at log-in and the company's
// configuration record (its CONFIG row; nullptr reads every setting as unset). All must outlive the
// calls.
struct TGravacaoDocumento {
  TFDConnectionMorv& Conexao;
  int EmpresaLogada = 0;
  int LocalEstoque = 0;
  db::ClientDataSet* Config = nullptr;
};

// Writes the header held on the current row of `cdsNF` as a new NF row and returns its CODIGO,
// drawn from GEN_NF_ID. Every column of the row model is written: those the header keeps null
// (consumption and energy values, update stamp, manifest and release columns, XML, web and
// synchronisation marks, CRT, future delivery, outside value) as NULL; any other integer or amount
// that the sale holds null as 0 and a null text as ""; a text cut to its column. DATAEMISSAO and
// DATAENTRADA take the day of `agora`, HORA and HORASAIDA its time, also in the sale; STATUS is "";
// IDLOCALESTOQUE the location of the log-in; the couvert columns are the sale's only when the
// company uses the couvert (PDV_UTILIZACOUVERT 1), else 0. Unless the observation is edited at the
// counter (NFE_OBSPERSONALEDITAVEL 1), a fiscal message (MSG_NOTAFISCAL) is appended to OBSERVACAO
// after a blank, the whole trimmed. A DOCUMENTO above 0 is taken from the model IDMODELO in the
// environment AMBIENTE (TomaNumeroModelo): the sale and the row get the number taken. With
// `tomaNumero` false the row keeps the sale's proposed number and the caller takes the real one later
// in the same transaction with NumeraNF, so that the model's row is locked for as short a time as
// the document allows. Throws Exception "Erro ao gravar documento. Detalhe: " followed by the cause (a
// refused insert, a value that does not convert, a transaction not started).
int GravaNF(const TGravacaoDocumento& g, db::ClientDataSet& cdsNF, TDateTime agora, bool tomaNumero = true);

// Takes the number of document `idnf`, written by GravaNF without it, from its model IDMODELO in
// its environment AMBIENTE (TomaNumeroModelo, proposing the sale's DOCUMENTO) and writes it into the
// NF row (in the statement that takes it) and into the sale's DOCUMENTO; returns it. The rows that
// copy the number (receivables and movements of the instalments and payments, loyalty, referenced
// documents) are written after this call. A DOCUMENTO of 0 or less takes nothing. Throws Exception
// "Erro ao gravar documento. Detalhe: " followed by the cause.
int NumeraNF(const TGravacaoDocumento& g, int idnf, db::ClientDataSet& cdsNF);

// One line of the stock list of a recorded sale: the product, the quantity sold and the stock it
// had before the sale.
struct TProdutoEstoque {
  int IDProduto = 0;
  Currency Quantidade;
  Currency Anterior;
};

// What the items of a sale leave for the later steps: the sum of their commissions and their stock
// list, in the order of the lines.
struct TItensGravados {
  Currency Comissao;
  std::vector<TProdutoEstoque> Estoque;
};

// The fields of the product-ticket dataset: CODIGO (the product), QUANTIDADE, VLUNIT, VLTOTAL and
// VLDESC.
std::vector<db::TFieldDef> CamposFichas();

// Writes one NF_PRODUTOS row of document `idnf` per line of `cdsProdutosNF` whose CANCELADOITEM is 0
// (or null), in order; a cancelled line writes nothing and counts for nothing. Each row copies the
// line (null stays null; a text is cut) with ATUALIZAESTOQUE 1 or 0 from `atualizaEstoque`, the
// company logged in, IDNF `idnf` and NULL in the columns the writer leaves empty (release marks, web
// and synchronisation marks, current unit value, outside value, tax-rule line, benefit code, area
// computations); its key comes from the base. `fichas` is made again with CamposFichas() and, when
// the company prints product tickets (IMPRIMEFICHA 1) and a line asks for them (its IMPRIMEFICHA 1),
// takes one ticket per whole unit of the line's quantity (none below 1): quantity 1, the unit price,
// the line total divided by the quantity and the line's discount. Throws Exception "Erro ao gravar
// os itens do documento. Detalhe: " followed by the cause; "Campo X não pode ser nulo!" is the cause
// of a line without its product or quantity.
TItensGravados GravaNF_Produtos(const TGravacaoDocumento& g, int idnf, bool atualizaEstoque,
                                db::ClientDataSet& cdsProdutosNF, db::ClientDataSet& fichas);

// Writes one NF_SERVICOS row of document `idnf` per row of `cdsServicosNF` (an inactive or empty
// dataset writes nothing): the row copied, with IDNF `idnf` and the company logged in; the key comes
// from the base. Throws Exception "Erro ao gravar os serviços do documento. Detalhe: " followed by
// the cause.
void GravaNF_Servicos(const TGravacaoDocumento& g, int idnf, db::ClientDataSet& cdsServicosNF);

// Gives every row of `cdsNFProdutoControle` (the batches and prescriptions of the lines, shaped like
// NF_PRODUTO_CONTROLE) the company logged in, IDNF `idnf` and NOMECOMPRADOR `nomePessoa` (the
// document's customer name, whatever the prescription dialog held; cut to its column) and applies its changes to
// NF_PRODUTO_CONTROLE by ID in the caller's transaction; the caller merges the change log after its
// commit. An inactive or empty dataset writes nothing. Throws what the apply throws (the log is then
// kept).
void GravaNF_LotesEMedicamentos(const TGravacaoDocumento& g, int idnf, const std::string& nomePessoa,
                                db::ClientDataSet& cdsNFProdutoControle);

// Replaces the payment operations of document `idnf`: first removes its NF_OPERACOES rows and every
// MOVIMENTO row of ORIGEM 'NOTAFISCAL' and CODIGO_REF `idnf`, so that writing a document again leaves
// no stale movement; then writes one NF_OPERACOES row per row of `cdsOperacaoNF`, in order, the row
// given IDNF `idnf` in the dataset too, MD5 and CNPJOPERADORA NULL. An inactive or empty dataset
// only removes. Throws Exception "Erro ao gravar Operações." followed by two line breaks and the
// cause.
void GravaNF_Operacoes(const TGravacaoDocumento& g, int idnf, db::ClientDataSet& cdsOperacaoNF);
// The removal GravaNF_Operacoes starts with, on its own: a writer that holds a shared row while it
// writes the operations (the model's number) removes the stale ones before taking it and then calls
// GravaNF_Operacoes with `limpa` false. Throws as GravaNF_Operacoes.
void LimpaNF_Operacoes(const TGravacaoDocumento& g, int idnf);
void GravaNF_Operacoes(const TGravacaoDocumento& g, int idnf, db::ClientDataSet& cdsOperacaoNF, bool limpa);

// The instalments written: how many and their sum, rounded to 2 decimals.
struct TFaturasGravadas {
  int Quantidade = 0;
  Currency Total;
};

// Writes one NF_FATURA row of document `idnf` per row of `cdsFaturaNF`, in order: its own values
// with EMPRESA forced to the company logged in, IDNF `idnf` and MD5 NULL; the key comes from the
// base. An inactive or empty dataset writes nothing. Throws Exception "Erro ao gravar a(s)
// fatura(s): " followed by the cause.
TFaturasGravadas GravaNF_Faturas(const TGravacaoDocumento& g, int idnf, db::ClientDataSet& cdsFaturaNF);

// Ties document `idnf` to the restaurant orders of `cdsComandas` (field IDCOMANDA; each order once,
// however often it is listed, and none for 0 or null): the pair in NF_COMANDAS once, the order's
// item-log rows not yet tied to a sale (IDNF and IDCOMANDALOG 0 or null) given IDNF `idnf`, its
// advance payments (COMANDASOPERACOES) removed, and the order reset to a free table when no item
// is left on it (COMANDASITENS); an order with items left keeps its state. Throws what the
// statements throw.
void GravaNF_Comandas(const TGravacaoDocumento& g, int idnf, db::ClientDataSet& cdsComandas);

// When `documento` is above 0: NF.IDORIGEM of document `idnf` := `documento`; for each distinct base
// document of `cdsIDBaseada` (field IDNF, 0 and null skipped), its NF.IDORIGEM := `idnf` and the
// NUMERODOC of its pre-sale record (PAF_DAV) := `documento`. Throws what the statements throw.
void GravaNF_DocumentosReferenciados(const TGravacaoDocumento& g, int idnf, int documento,
                                     db::ClientDataSet& cdsIDBaseada);

// Ties the PIX charge of `dados` to document `idnf`, when one was made for it (a dynamic or a static
// QR code). `dados` takes DESCRICAO "Pix referente ao documento : " and `documento`, IDPESSOA
// `pessoa` as text and NOMEPESSOA `nomePessoa`. A charge that already has its PIX row (a dynamic
// one, or a static one whose payment the QR screen stored: IDPIX above 0) gets that row's
// DESCRICAO, IDORIGEM `idnf` and IDBANCO_PIX_PSP; otherwise a new row is inserted, of origin
// `origem`, status "N", the company logged in and the record's payer, value (program's number
// format), key, date and time (now when empty), QR text, transaction id and account, and IDPIX
// takes the key that insert gave the row. Nothing without a charge. Throws what the statements
// throw.
void GravaNF_Pix(const TGravacaoDocumento& g, int idnf, int documento, int pessoa, const std::string& nomePessoa,
                 const std::string& origem, TDadosPIX& dados);

// Queues instruction `instrucao` (1 send, 2 consult, 3 cancel, 99 voiding of a number range, 999
// record of a local cancellation) of document `idnfe` for the document communicator: one
// NFE_INSTRUCAO row with `documento`, `motivo` (cut to its column), CNPJ NULL and EMPRESA 0, in the
// caller's transaction. Returns the row's CODIGO, given by the base. Throws Exception when the
// transaction is not active, and what the insert throws.
int InsereInstrucaoNFe(TFDConnectionMorv& conexao, int idnfe, int instrucao, int documento, const std::string& motivo);
