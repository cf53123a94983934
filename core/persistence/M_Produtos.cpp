#include "core/persistence/M_Produtos.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/DateTime.h"

MPRODUTOS::MPRODUTOS(TFDConnectionMorv* c, TPadroesEmpresa padroes)
    : TFDPersistenceModel("MPRODUTOS", c), m_padroes(padroes)
{
  InitFields();
}

std::unique_ptr<TFDPersistenceMorv> MPRODUTOS::CreateRow(TFDConnectionMorv& conexao) const
{
  return std::make_unique<MPRODUTOS>(&conexao, m_padroes);
}

std::string TipoProdutoPadrao(const std::string& config)
{
  if (config.size() == 1)
    return "0" + config;
  return config == "11" ? "99" : "10";
}

int MPRODUTOS::BuscaCodigoNCM(const std::string& ncm)
{
  // On the object's own connection object: a second connection per product read would cost one
  // connection for every row that SelectAll builds.
  db::Transaction* t = FDC().FDTransaction().Active() ? &FDC().FDTransaction() : nullptr;
  db::Query q(FDC().FDConnection(), t);
  q.SQL("SELECT N.CODIGO FROM NCM N WHERE N.NCM = :PARAM AND ((NOT N.VIGENCIAF < CURRENT_DATE) OR "
        "(N.VIGENCIAF IS NULL))");
  q.ParamByName("PARAM").AsString(ncm);
  q.Open();
  const int codigo = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
  q.Close();
  return codigo;
}

void MPRODUTOS::InitFields()
{
  TFDPersistenceModel::InitFields();
  CODIGO.SetisPK(true);
  CODIGOPRODUTO.SetSize(44);
  DESCRICAO.SetSize(255);
  UNIDADE.SetSize(6);
  CODIGOBARRAS.SetSize(20);
  TIPOPRODUTO.SetSize(3);
  CODIGOANP.SetSize(14);
  CODIGOGERENCIAL.SetSize(60);
  UNSAIDA.SetSize(6);
  TIPAGEM.SetSize(2);
  ITEM.SetSize(1);
  LOCACAO.SetSize(20);
  DESCRICAOALONGADA.SetSize(255);
  APLICACAO.SetSize(1000);
  D_COR.SetSize(60);
  D_TAMANHO.SetSize(60);
  D_LARGURA.SetSize(60);
  D_ALTURA.SetSize(60);
  D_PROFUNDIDADE.SetSize(60);
  D_CAPACIDADE.SetSize(60);
  MD5.SetSize(255);
  ENQUADRAMENTOIPI.SetSize(3);
  IAT.SetSize(1);
  IPPT.SetSize(1);
  STECF.SetSize(6);
  CEST.SetSize(10);
  CODIGOBALANCA.SetSize(10);
  CODIGOSERVICO.SetSize(10);
  UNTRIBUTADA.SetSize(6);
  CODIGOBENEFICIO.SetSize(30);
  TIPOFATORTRIBUTADO.SetSize(1);
  TIPOFATOR.SetSize(1);
  FOTOSTR.SetSize(500);
  DRUG_NUMEROREGISTRO.SetSize(255);
  DRUG_APRESENTACAO.SetSize(255);
  DRUG_CLASSE.SetSize(1);
  FOTOURL.SetSize(500);
  CODIGOPRODUTO.SetisNotNull(true);
  DESCRICAO.SetisNotNull(true);
  UNIDADE.SetisNotNull(true);
  UNSAIDA.SetisNotNull(true);
  UNTRIBUTADA.SetisNotNull(true);
  USERCADASTRO.SetisNotNull(true);
  CLONE.SetisNotNull(true);
  db::ClientDataSet* config = m_padroes.Config;
  if (config == nullptr)
    return;
  CODIGOPRODUTO.SetValue("");
  UNIDADE.SetValue(ConfigTexto(config, "CAD_UNENTRADA"));
  CUSTOMEDIO.SetValue(Currency(0));
  CUSTOVENDA.SetValue(Currency(0));
  PRECO.SetValue(Currency(0));
  NCM.SetValue(BuscaCodigoNCM(ConfigTexto(config, "PROD_NCM")));
  TRIBUTACAO.SetValue(ConfigInteiro(config, "CAD_TRIBUTACAOPADRAO"));
  TIPOPRODUTO.SetValue(TipoProdutoPadrao(ConfigTexto(config, "PROD_TIPOPRODUTO")));
  LUBRIFICANTE.SetValue(1);
  EMPRESA.SetValue(m_padroes.Empresa);
  GRUPO.SetValue(0);
  SUBGRUPO.SetValue(0);
  MARCA.SetValue(0);
  UNSAIDA.SetValue(ConfigTexto(config, "CAD_UNSAIDA"));
  FATORCONVERSAO.SetValue(Currency(1));
  PRECOPRAZO.SetValue(Currency(0));
  PRECOATACADO.SetValue(Currency(0));
  MARGEMLUCRO.SetValue(ConfigValor(config, "CAD_MARGEMLUCRO1"));
  PRODUTOSECUNDARIO.SetValue(0);
  FATORSECUNDARIO.SetValue(Currency(0));
  TIPAGEM.SetValue("OU");
  COMISSAO.SetValue(ConfigValor(config, "PROD_COMISSAO"));
  TRIBUTACAOSUPERIOR.SetValue(1);
  ISENTOIPI.SetValue(0);
  PESO.SetValue(Currency(0));
  ITEM.SetValue("P");
  ESTOQUEF.SetValue(Currency(0));
  ESTOQUEG.SetValue(Currency(0));
  G_PONTOCOMPRA.SetValue(Currency(0));
  G_MINIMO.SetValue(ConfigValor(config, "PROD_GMINIMO"));
  G_MAXIMO.SetValue(ConfigValor(config, "PROD_GMAXIMO"));
  LOCACAO.SetValue("");
  DESCRICAOALONGADA.SetValue("");
  MARGEM1PP.SetValue(ConfigValor(config, "CAD_MARGEMLUCRO1PRAZO"));
  MARGEM2PP.SetValue(ConfigValor(config, "CAD_MARGEMLUCRO2PRAZO"));
  MARGEM1PA.SetValue(ConfigValor(config, "CAD_MARGEMLUCRO1ATACADO"));
  MARGEM2PA.SetValue(ConfigValor(config, "CAD_MARGEMLUCRO2ATACADO"));
  MARGEMLUCRO2.SetValue(ConfigValor(config, "CAD_MARGEMLUCRO2"));
  ATIVO.SetValue(1);
  GRADE_PAI.SetValue(0);
  GRADE_FILHO.SetValue(0);
  ENQUADRAMENTOIPI.SetValue("999");
  CONTROLELOTE.SetValue(0);
  PACOTE.SetValue(0);
  DATA_ATUALIZACAO.SetValue(Now());
  DESCONTOMAXIMO.SetValue(ConfigValor(config, "PROD_DESCONTOMAXIMO"));
  PERMITEMUDARVALOR.SetValue(0);
  IDGRUPOIMPRESSAO.SetValue(0);
  TEMOBSCOMANDA.SetValue(0);
  USAPRECOBALANCA.SetValue(0);
  VALIDADEBALANCA.SetValue(1);
  PRODUTOCOMPERMISSAO.SetValue(0);
  SINCRONIZADO.SetValue(0);
  ESTOQUESECUNDARIO.SetValue(0);
  UNTRIBUTADA.SetValue(ConfigTexto(config, "CAD_UNTRIBUTADA"));
  FATORUNTRIBUTADA.SetValue(Currency(1));
  PRECOPACOTE.SetValue(Currency(0));
  QUANTIDADEPACOTE.SetValue(Currency(0));
  IMPRIMEFICHA.SetValue(0);
  CALCULAQUANTIDADE.SetValue(0);
  RESTRITOIDADE.SetValue(0);
  BALANCACHECKOUT.SetValue(0);
  MVAENTRADA.SetValue(Currency(0));
  OUTROSCUSTOS.SetValue(Currency(0));
  CONTROLAESTOQUE.SetValue(1);
  TIPOFATORTRIBUTADO.SetValue("*");
  TIPOFATOR.SetValue("*");
  DELIVERY.SetValue(0);
  LOJAVIRTUAL.SetValue(0);
  USERCADASTRO.SetValue(0);
  IDPESSOA.SetValue(0);
  CUSTOTRIBUTOS.SetValue(Currency(0));
  CUSTOREPOSICAO.SetValue(Currency(0));
  CUSTOOUTROS.SetValue(Currency(0));
  CUSTOICMS.SetValue(Currency(0));
  CUSTOIPI.SetValue(Currency(0));
  MEDICAMENTO.SetValue(0);
  DRUG_NUMEROREGISTRO.SetValue("");
  DRUG_APRESENTACAO.SetValue("");
  DRUG_GENERICO.SetValue(0);
  DRUG_CONTROLADO.SetValue(0);
  DRUG_INSUMO.SetValue(0);
  DRUG_CLASSE.SetValue("N");
  DRUG_HUMANO.SetValue(1);
  DRUG_PRECOMAXIMO.SetValue(Currency(0));
  BALANCAUNIDADE.SetValue(0);
  CLONE.SetValue(0);
  BASESTRETIDO.SetValue(Currency(0));
  ALIQUOTASTRETIRDO.SetValue(Currency(0));
  VALORICMSSUBISTITUTO.SetValue(Currency(0));
  VALORICMSSTRETIDO.SetValue(Currency(0));
  QUANTIDADEEMBALAGEM.SetValue(Currency(1));
  PACOTEEXATO.SetValue(0);
  TEMOBSPDV.SetValue(0);
  USAFIDELIDADE.SetValue(1);
  IDFIDELIDADE.SetValue(0);
  EXAME.SetValue(0);
  VACINA.SetValue(0);
  IDVACINA.SetValue(0);
  APLICADESCONTORATEIO.SetValue(1);
}
