#pragma once
// The row model of the products (PRODUTOS) for the callers that store a product from a few columns
// (a product taken from a purchase XML): the columns that must not be null are marked, and a new
// object, like every row SelectAll reads, starts with the company's defaults.

#include "core/persistence/uFDPersistenceMorv.h"
#include "core/documents/uPadroesEmpresa.h"

#include <string>

class MPRODUTOS : public TFDPersistenceModel<MPRODUTOS> {
public:
  // A product row on the caller's connection object `c` (which must outlive it), with the defaults
  // of `padroes` (none when its Config is nullptr). Throws what the NCM look-up throws.
  explicit MPRODUTOS(TFDConnectionMorv* c, TPadroesEmpresa padroes = {});

  TFieldString& CODIGOPRODUTO = Coluna<TFieldString>("CODIGOPRODUTO");
  TFieldInteger& CODIGO = Coluna<TFieldInteger>("CODIGO");
  TFieldString& DESCRICAO = Coluna<TFieldString>("DESCRICAO");
  TFieldString& UNIDADE = Coluna<TFieldString>("UNIDADE");
  TFieldCurrency& CUSTOMEDIO = Coluna<TFieldCurrency>("CUSTOMEDIO");
  TFieldCurrency& CUSTOVENDA = Coluna<TFieldCurrency>("CUSTOVENDA");
  TFieldCurrency& PRECO = Coluna<TFieldCurrency>("PRECO");
  TFieldInteger& NCM = Coluna<TFieldInteger>("NCM");
  TFieldInteger& TRIBUTACAO = Coluna<TFieldInteger>("TRIBUTACAO");
  TFieldString& CODIGOBARRAS = Coluna<TFieldString>("CODIGOBARRAS");
  TFieldString& TIPOPRODUTO = Coluna<TFieldString>("TIPOPRODUTO");
  TFieldInteger& LUBRIFICANTE = Coluna<TFieldInteger>("LUBRIFICANTE");
  TFieldString& CODIGOANP = Coluna<TFieldString>("CODIGOANP");
  TFieldString& CODIGOGERENCIAL = Coluna<TFieldString>("CODIGOGERENCIAL");
  TFieldInteger& EMPRESA = Coluna<TFieldInteger>("EMPRESA");
  TFieldInteger& GRUPO = Coluna<TFieldInteger>("GRUPO");
  TFieldInteger& SUBGRUPO = Coluna<TFieldInteger>("SUBGRUPO");
  TFieldInteger& MARCA = Coluna<TFieldInteger>("MARCA");
  TFieldString& UNSAIDA = Coluna<TFieldString>("UNSAIDA");
  TFieldCurrency& FATORCONVERSAO = Coluna<TFieldCurrency>("FATORCONVERSAO");
  TFieldCurrency& PRECOPRAZO = Coluna<TFieldCurrency>("PRECOPRAZO");
  TFieldCurrency& PRECOATACADO = Coluna<TFieldCurrency>("PRECOATACADO");
  TFieldCurrency& MARGEMLUCRO = Coluna<TFieldCurrency>("MARGEMLUCRO");
  TFieldInteger& PRODUTOSECUNDARIO = Coluna<TFieldInteger>("PRODUTOSECUNDARIO");
  TFieldCurrency& FATORSECUNDARIO = Coluna<TFieldCurrency>("FATORSECUNDARIO");
  TFieldString& TIPAGEM = Coluna<TFieldString>("TIPAGEM");
  TFieldCurrency& COMISSAO = Coluna<TFieldCurrency>("COMISSAO");
  TFieldInteger& TRIBUTACAOSUPERIOR = Coluna<TFieldInteger>("TRIBUTACAOSUPERIOR");
  TFieldInteger& ISENTOIPI = Coluna<TFieldInteger>("ISENTOIPI");
  TFieldCurrency& PESO = Coluna<TFieldCurrency>("PESO");
  TFieldString& ITEM = Coluna<TFieldString>("ITEM");
  TFieldCurrency& ESTOQUEF = Coluna<TFieldCurrency>("ESTOQUEF");
  TFieldCurrency& ESTOQUEG = Coluna<TFieldCurrency>("ESTOQUEG");
  TFieldCurrency& G_PONTOCOMPRA = Coluna<TFieldCurrency>("G_PONTOCOMPRA");
  TFieldCurrency& G_MINIMO = Coluna<TFieldCurrency>("G_MINIMO");
  TFieldCurrency& G_MAXIMO = Coluna<TFieldCurrency>("G_MAXIMO");
  TFieldString& LOCACAO = Coluna<TFieldString>("LOCACAO");
  TFieldString& DESCRICAOALONGADA = Coluna<TFieldString>("DESCRICAOALONGADA");
  TFieldString& APLICACAO = Coluna<TFieldString>("APLICACAO");
  TFieldCurrency& MARGEM1PP = Coluna<TFieldCurrency>("MARGEM1PP");
  TFieldCurrency& MARGEM2PP = Coluna<TFieldCurrency>("MARGEM2PP");
  TFieldCurrency& MARGEM1PA = Coluna<TFieldCurrency>("MARGEM1PA");
  TFieldCurrency& MARGEM2PA = Coluna<TFieldCurrency>("MARGEM2PA");
  TFieldCurrency& MARGEMLUCRO2 = Coluna<TFieldCurrency>("MARGEMLUCRO2");
  TFieldInteger& ATIVO = Coluna<TFieldInteger>("ATIVO");
  TFieldInteger& GRADE_PAI = Coluna<TFieldInteger>("GRADE_PAI");
  TFieldInteger& GRADE_FILHO = Coluna<TFieldInteger>("GRADE_FILHO");
  TFieldString& D_COR = Coluna<TFieldString>("D_COR");
  TFieldString& D_TAMANHO = Coluna<TFieldString>("D_TAMANHO");
  TFieldString& D_LARGURA = Coluna<TFieldString>("D_LARGURA");
  TFieldString& D_ALTURA = Coluna<TFieldString>("D_ALTURA");
  TFieldString& D_PROFUNDIDADE = Coluna<TFieldString>("D_PROFUNDIDADE");
  TFieldString& D_CAPACIDADE = Coluna<TFieldString>("D_CAPACIDADE");
  TFieldString& MD5 = Coluna<TFieldString>("MD5");
  TFieldString& ENQUADRAMENTOIPI = Coluna<TFieldString>("ENQUADRAMENTOIPI");
  TFieldInteger& CONTROLELOTE = Coluna<TFieldInteger>("CONTROLELOTE");
  TFieldInteger& PACOTE = Coluna<TFieldInteger>("PACOTE");
  TFieldDateTime& DATA_ATUALIZACAO = Coluna<TFieldDateTime>("DATA_ATUALIZACAO");
  TFieldString& IAT = Coluna<TFieldString>("IAT");
  TFieldString& IPPT = Coluna<TFieldString>("IPPT");
  TFieldString& STECF = Coluna<TFieldString>("STECF");
  TFieldString& CEST = Coluna<TFieldString>("CEST");
  TFieldCurrency& DESCONTOMAXIMO = Coluna<TFieldCurrency>("DESCONTOMAXIMO");
  TFieldString& CODIGOBALANCA = Coluna<TFieldString>("CODIGOBALANCA");
  TFieldInteger& PERMITEMUDARVALOR = Coluna<TFieldInteger>("PERMITEMUDARVALOR");
  TFieldInteger& IDGRUPOIMPRESSAO = Coluna<TFieldInteger>("IDGRUPOIMPRESSAO");
  TFieldInteger& TEMOBSCOMANDA = Coluna<TFieldInteger>("TEMOBSCOMANDA");
  TFieldInteger& USAPRECOBALANCA = Coluna<TFieldInteger>("USAPRECOBALANCA");
  TFieldInteger& VALIDADEBALANCA = Coluna<TFieldInteger>("VALIDADEBALANCA");
  TFieldString& CODIGOSERVICO = Coluna<TFieldString>("CODIGOSERVICO");
  TFieldInteger& PRODUTOCOMPERMISSAO = Coluna<TFieldInteger>("PRODUTOCOMPERMISSAO");
  TFieldInteger& SINCRONIZADO = Coluna<TFieldInteger>("SINCRONIZADO");
  TFieldInteger& ESTOQUESECUNDARIO = Coluna<TFieldInteger>("ESTOQUESECUNDARIO");
  TFieldString& UNTRIBUTADA = Coluna<TFieldString>("UNTRIBUTADA");
  TFieldCurrency& FATORUNTRIBUTADA = Coluna<TFieldCurrency>("FATORUNTRIBUTADA");
  TFieldCurrency& PRECOPACOTE = Coluna<TFieldCurrency>("PRECOPACOTE");
  TFieldCurrency& QUANTIDADEPACOTE = Coluna<TFieldCurrency>("QUANTIDADEPACOTE");
  TFieldInteger& IDPRODUTOSWEB = Coluna<TFieldInteger>("IDPRODUTOSWEB");
  TFieldInteger& IMPRIMEFICHA = Coluna<TFieldInteger>("IMPRIMEFICHA");
  TFieldInteger& CALCULAQUANTIDADE = Coluna<TFieldInteger>("CALCULAQUANTIDADE");
  TFieldInteger& RESTRITOIDADE = Coluna<TFieldInteger>("RESTRITOIDADE");
  TFieldBlob& FOTO = Coluna<TFieldBlob>("FOTO");
  TFieldString& CODIGOBENEFICIO = Coluna<TFieldString>("CODIGOBENEFICIO");
  TFieldDateTime& ULTIMACOMPRA = Coluna<TFieldDateTime>("ULTIMACOMPRA");
  TFieldDateTime& ULTIMAVENDA = Coluna<TFieldDateTime>("ULTIMAVENDA");
  TFieldInteger& BALANCACHECKOUT = Coluna<TFieldInteger>("BALANCACHECKOUT");
  TFieldCurrency& MVAENTRADA = Coluna<TFieldCurrency>("MVAENTRADA");
  TFieldCurrency& OUTROSCUSTOS = Coluna<TFieldCurrency>("OUTROSCUSTOS");
  TFieldInteger& CONTROLAESTOQUE = Coluna<TFieldInteger>("CONTROLAESTOQUE");
  TFieldString& TIPOFATORTRIBUTADO = Coluna<TFieldString>("TIPOFATORTRIBUTADO");
  TFieldString& TIPOFATOR = Coluna<TFieldString>("TIPOFATOR");
  TFieldInteger& DELIVERY = Coluna<TFieldInteger>("DELIVERY");
  TFieldInteger& LOJAVIRTUAL = Coluna<TFieldInteger>("LOJAVIRTUAL");
  TFieldDateTime& DATACADASTRO = Coluna<TFieldDateTime>("DATACADASTRO");
  TFieldInteger& USERCADASTRO = Coluna<TFieldInteger>("USERCADASTRO");
  TFieldString& FOTOSTR = Coluna<TFieldString>("FOTOSTR");
  TFieldInteger& IDPESSOA = Coluna<TFieldInteger>("IDPESSOA");
  TFieldCurrency& CUSTOTRIBUTOS = Coluna<TFieldCurrency>("CUSTOTRIBUTOS");
  TFieldCurrency& CUSTOREPOSICAO = Coluna<TFieldCurrency>("CUSTOREPOSICAO");
  TFieldCurrency& CUSTOOUTROS = Coluna<TFieldCurrency>("CUSTOOUTROS");
  TFieldCurrency& CUSTOICMS = Coluna<TFieldCurrency>("CUSTOICMS");
  TFieldCurrency& CUSTOIPI = Coluna<TFieldCurrency>("CUSTOIPI");
  TFieldInteger& MEDICAMENTO = Coluna<TFieldInteger>("MEDICAMENTO");
  TFieldString& DRUG_NUMEROREGISTRO = Coluna<TFieldString>("DRUG_NUMEROREGISTRO");
  TFieldString& DRUG_APRESENTACAO = Coluna<TFieldString>("DRUG_APRESENTACAO");
  TFieldInteger& DRUG_GENERICO = Coluna<TFieldInteger>("DRUG_GENERICO");
  TFieldInteger& DRUG_CONTROLADO = Coluna<TFieldInteger>("DRUG_CONTROLADO");
  TFieldInteger& DRUG_INSUMO = Coluna<TFieldInteger>("DRUG_INSUMO");
  TFieldString& DRUG_CLASSE = Coluna<TFieldString>("DRUG_CLASSE");
  TFieldInteger& DRUG_HUMANO = Coluna<TFieldInteger>("DRUG_HUMANO");
  TFieldCurrency& DRUG_PRECOMAXIMO = Coluna<TFieldCurrency>("DRUG_PRECOMAXIMO");
  TFieldInteger& BALANCAUNIDADE = Coluna<TFieldInteger>("BALANCAUNIDADE");
  TFieldCurrency& CUSTOORIGINAL = Coluna<TFieldCurrency>("CUSTOORIGINAL");
  TFieldInteger& CLONE = Coluna<TFieldInteger>("CLONE");
  TFieldCurrency& BASESTRETIDO = Coluna<TFieldCurrency>("BASESTRETIDO");
  TFieldCurrency& ALIQUOTASTRETIRDO = Coluna<TFieldCurrency>("ALIQUOTASTRETIRDO");
  TFieldCurrency& VALORICMSSUBISTITUTO = Coluna<TFieldCurrency>("VALORICMSSUBISTITUTO");
  TFieldCurrency& VALORICMSSTRETIDO = Coluna<TFieldCurrency>("VALORICMSSTRETIDO");
  TFieldString& FOTOURL = Coluna<TFieldString>("FOTOURL");
  TFieldInteger& IDTABDCB = Coluna<TFieldInteger>("IDTABDCB");
  TFieldCurrency& QUANTIDADEEMBALAGEM = Coluna<TFieldCurrency>("QUANTIDADEEMBALAGEM");
  TFieldCurrency& M3_ALTURA = Coluna<TFieldCurrency>("M3_ALTURA");
  TFieldCurrency& M3_COMPRIMENTO = Coluna<TFieldCurrency>("M3_COMPRIMENTO");
  TFieldCurrency& M3_LARGURA = Coluna<TFieldCurrency>("M3_LARGURA");
  TFieldCurrency& M2_ALTURA = Coluna<TFieldCurrency>("M2_ALTURA");
  TFieldCurrency& M2_COMPRIMENTO = Coluna<TFieldCurrency>("M2_COMPRIMENTO");
  TFieldInteger& PACOTEEXATO = Coluna<TFieldInteger>("PACOTEEXATO");
  TFieldInteger& TEMOBSPDV = Coluna<TFieldInteger>("TEMOBSPDV");
  TFieldInteger& USAFIDELIDADE = Coluna<TFieldInteger>("USAFIDELIDADE");
  TFieldInteger& IDFIDELIDADE = Coluna<TFieldInteger>("IDFIDELIDADE");
  TFieldInteger& EXAME = Coluna<TFieldInteger>("EXAME");
  TFieldInteger& VACINA = Coluna<TFieldInteger>("VACINA");
  TFieldInteger& IDVACINA = Coluna<TFieldInteger>("IDVACINA");
  TFieldInteger& APLICADESCONTORATEIO = Coluna<TFieldInteger>("APLICADESCONTORATEIO");

  // Every column null; CODIGO the key; the text widths; CODIGOPRODUTO, DESCRICAO, USERCADASTRO, CLONE,
  // UNIDADE, UNSAIDA and UNTRIBUTADA refuse null; then, with a configuration record, the defaults.
  void InitFields() override;
  // The CODIGO of the NCM row of `ncm` whose validity has not ended before today (or has no end), 0
  // when there is none. Runs on this object's connection object. Throws EAbort as the queries do.
  int BuscaCodigoNCM(const std::string& ncm);

protected:
  std::unique_ptr<TFDPersistenceMorv> CreateRow(TFDConnectionMorv& conexao) const override;

private:
  TPadroesEmpresa m_padroes;
};

// The product type of a new product from the display text of the setting PROD_TIPOPRODUTO: one
// character c gives "0" + c; "11" gives "99"; any other text "10".
std::string TipoProdutoPadrao(const std::string& config);
