# The sales counter's company settings (its screen, buttons, receipt columns and touch sub-menus).
# Its sources live in sales/counter/.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0027_sales_counter.sql)
# The counter's item entry settings: the search, the checks of a new item and the prices.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0030_counter_items.sql)
# The counter's item taxes and removal: their settings, the removal reasons and the order tables.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0037_counter_item_cancel.sql)
# The counter's payment: operations, sale plans, card brands, the payment settings and deliveries.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0043_counter_payment.sql)
# The counter's closing: the operations' card manager, limits and commission, and its settings.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0044_counter_closing.sql)
# The counter's prints after a sale: DANFE question, e-mail offer, print manager and product tickets.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0046_counter_prints.sql)
